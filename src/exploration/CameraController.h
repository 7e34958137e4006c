// Moves the camera rig after all other per-frame work: follows a target with a critically
// damped spring, turns towards a look target, switches framings by preset, and owns the
// camera effects that scripting calls (shake, dizziness, field-of-view swoop, glitch).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "exploration/CameraPreset.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

namespace quill {

class CameraController : public platform::Behaviour {
public:
    static inline platform::Ref<CameraController> instance;
    // How long the glide back to the head lasts before the default framing returns.
    static constexpr float kReturnSeconds = 0.5f;

    std::string defaultCamPreset = "Default";
    bool thirdPerson = false;
    bool disableShake = false;
    platform::Ref<platform::Transform> followTarget;
    float followSpeed = 12.0f;
    platform::Vector3 followAxis{1.0f, 1.0f, 1.0f};
    platform::Vector3 followOffset{0.0f, 0.0f, 0.0f};
    platform::Ref<platform::Transform> lookTarget;
    float lookSpeed = 3.0f;
    platform::Vector3 lookAxis{1.0f, 1.0f, 1.0f};
    platform::Vector3 lookOffset{0.0f, 0.0f, 0.0f};
    std::vector<CameraPreset> presets;
    platform::Ref<platform::Camera> mainCam;
    platform::Ref<platform::Camera> frontCamera;

    void ChangePreset(const std::string& presetName);
    // -1 steps to the next enabled preset (the debug key).
    void ChangePreset(int index);
    // What scene callback lists reach as ChangePreset: a preset's name or its index.
    void ChangePresetByArg(const std::variant<int, std::string>& nameOrIndex);
    void SetTarget(platform::Transform* target);
    // An interaction point's framing: the preset by name, its non-zero offsets, and the
    // object to follow and look at (none keeps the targets). It lasts until the interaction
    // ends, however it ends; a return still under way is called off.
    void ZoomOnto(const std::string& presetName, const CameraPreset& overrides,
                  platform::Transform* target);
    // Back to the player's head: a quick glide, then after kReturnSeconds the default
    // framing and the free look. Runs on the rig, so hiding or removing the point cannot stop it.
    void ReturnToPlayer();
    bool zoomedIn() const { return zoomed; }
    void CamDistance(int distance);
    void ShakeCamera(float power, float duration);
    void Dizziness(float duration);
    void AnimateFOV(float fromValue);
    void Glitch(float duration);
    void StopGlitch();
    void CreatePreset();
    void UpdatePosition();
    void UpdateRotation();

    int currentPresetIndex() const { return presetIndex; }
    const platform::Vector3& springVelocity() const { return velocity; }

    // One step of the follow spring from `current` towards `desired`: smooth time
    // 1 / speed, no speed limit, never past the desired position.
    static platform::Vector3 SmoothDamp(const platform::Vector3& current,
                                        const platform::Vector3& desired,
                                        platform::Vector3& velocity, float speed, float deltaTime);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // The glitch's own amounts while a softened glitch runs.
    std::optional<std::array<float, 4>> glitchAmounts_;

    void ApplyPreset(int index);
    platform::Transform* PlayerHead() const;
    void OnExitInteraction();
    platform::Routine FinishReturn();

    platform::Vector3 initOffset;
    float initFollowSpeed = 12.0f;
    float initLookSpeed = 3.0f;
    int presetIndex = 0;
    platform::Vector3 velocity;
    bool zoomed = false;
    platform::RoutineHandle returning;
};

}  // namespace quill
