// The player's first-person body: turns the view by dragging or with a pad's left stick, walks to
// move points with a head bob, footsteps and a soft vibration per step, turns the head towards what
// an interaction point zooms onto, runs the flashlight and a heartbeat that calms by itself.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Light.h"

namespace quill {

class Player : public platform::Behaviour {
public:
    static inline platform::Ref<Player> instance;

    platform::Vector2 sensitivity{40.0f, 60.0f};
    platform::Vector2 lookRotationMax{60.0f, 360.0f};
    // Degrees a second the view turns (yaw, pitch) with the left stick fully tilted.
    platform::Vector2 stickLookSpeed{90.0f, 60.0f};
    float moveSpeed = 1.0f;
    platform::Ref<platform::Transform> POV;
    platform::Ref<platform::AudioSource> thisAudio;
    platform::AudioClip heartbeatSound;
    float heartbeatVolume = 0.2f;
    std::vector<platform::AudioClip> footstepSounds;
    platform::Color flashlightColor{1.0f, 1.0f, 1.0f, 1.0f};
    platform::Ref<platform::Transform> flashlightIcon;
    bool ready = false;
    bool canLook = false;
    bool canMove = true;
    bool inInteraction = false;
    bool isMoving = false;
    bool dead = false;
    int heartbeat = 60;
    platform::Vector3 lookRotation;
    platform::Signal<> onMoved;
    platform::Signal<bool> onToggleFlashlight;

    void Init();
    void MoveAt(platform::Vector3 movePos, float overrideSpeed);
    void MoveTo(platform::Transform* target);
    void LookAt(platform::Transform* target);
    void ResetCamera();
    void Heartbeat();
    void ChangeHeartbeat(int bmp);
    void ToggleFlashlight();
    void Flashlight(bool state);
    void AllowFlashlight(bool state);
    void ToggleLook(bool state);
    void ToggleMove(bool state);
    void ToggleInteraction(bool state);
    void Die();

    bool flashlightOn() const;
    bool flashlightAllowed() const { return allowFlashlight; }

    // Euler angles as look angles: pitch and yaw in (-180, 180], roll as it is.
    static platform::Vector3 LookAnglesOf(platform::Vector3 eulerAngles);
    // The look angles after one drag step from `mouseStart` to `pointer` (screen fractions).
    static platform::Vector3 DragLook(platform::Vector3 lookRotation, platform::Vector3 mouseStart,
                                      platform::Vector3 pointer, platform::Vector2 sensitivity,
                                      platform::Vector2 lookRotationMax);
    // The look angles after `seconds` of the stick at `tilt` (past its dead zone): a drag of
    // the same direction, slow near the centre for aiming and at `speed` fully tilted.
    static platform::Vector3 StickLook(platform::Vector3 lookRotation, platform::Vector2 tilt,
                                       float seconds, platform::Vector2 speed,
                                       platform::Vector2 lookRotationMax);
    // Steps of the head bob for a walk of `distance` units: one per whole unit, at least one,
    // so that every walk ends.
    static int BobSteps(float distance);
    // Seconds between beats; a rate of 0 or below beats at the resting 60.
    static float BeatInterval(int heartbeat);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool CameraShown() const;
    bool WorldShown() const;
    void Look();
    void LookWithStick();
    void ApplyLook();
    void Walk();
    void PlayFootstep();
    void EndBob();

    platform::Ref<platform::AudioSource> heartAudio;
    platform::Ref<platform::Light> flashlight;
    platform::Ref<platform::Transform> flashlightDisabledIcon;
    bool allowFlashlight = true;
    platform::Vector3 mouseStart;
};

}  // namespace quill
