// A jack-in-the-box with a crank lock. Zoomed in, the player presses its button (the box turns
// a quarter), spins its loose cylinders and circles the crank: each run of full turns in one
// direction is one signed number, and up to three runs are compared with the scene's
// combination when the crank is let go. The lamp flashes on each full turn, red on a wrong
// combination, and stays green once it is right.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/physics/Physics.h"
#include "platform/render/Renderer.h"

namespace quill {

class JackBox : public platform::Behaviour {
public:
    static constexpr int kRuns = 3;

    std::vector<platform::Ref<platform::Transform>> cylinders;
    int interactLayers = platform::Physics::DefaultRaycastLayers;
    platform::AudioClip buttonPressSound;
    platform::AudioClip baseRotateSound;
    platform::AudioClip rotateLeverSound;
    platform::AudioClip fullRotationSound;
    platform::AudioClip errorSound;
    float rps = 360.0f;
    float step = 15.0f;
    platform::Ref<platform::Renderer> lamp;
    platform::Color rotationColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::vector<int> correctCombination{0, 0, 0};
    platform::CallbackList successEvent;
    platform::Ref<platform::Transform> currentCylinder;
    float leverRotation = 0.0f;
    int cycles = 0;
    std::vector<int> combination{0, 0, 0};
    int comboIndex = 0;
    bool success = false;
    platform::Ref<platform::Transform> box;
    platform::Ref<platform::Transform> button;
    platform::Ref<platform::Transform> lever;
    platform::Ref<platform::AudioSource> thisAudio;
    platform::Vector2 screenPos;
    float lastRotDir = 0.0f;
    float lastStep = 0.0f;
    float angleOffset = 0.0f;

    void OnButtonPress();
    void CheckCombination();
    void Success();

    // The crank's pitch in degrees, [0, 360): kept here, never read back from its rotation.
    float crankPitch() const { return crankAngle; }

    // Degrees of the pointer around `centre` on the screen, growing counter-clockwise.
    static float PointerAngle(platform::Vector2 pointer, platform::Vector2 centre);

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Press(platform::Vector2 pointer);
    void Hold(platform::Vector2 pointer);
    void Release();
    void DropHold();
    void TurnCrank(float pitch);
    void CountTurn(float pitch);
    void ResetCounters();
    void SpringBack();
    void QuarterTurn();
    void FlashLamp(const platform::Color& color, float seconds);
    void Play(const platform::AudioClip& clip);

    float crankAngle = 0.0f;
    bool inert = false;
};

}  // namespace quill
