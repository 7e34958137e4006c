// A bank of levers with eight positions each, in the boiler room: a tap moves a lever one
// position on, and the first time the levers stand on the scene's combination the success list
// is raised. The lever units are the object's direct children; each turns its child "lever".
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"

namespace quill {

class LeversPuzzle : public platform::Behaviour {
public:
    // The levers answer in this level only.
    static constexpr int kLevel = 12;
    static constexpr int kPositions = 8;

    int interactLayers = platform::Physics::DefaultRaycastLayers;
    float rotateDegrees = -30.0f;
    float rotateOffset = 120.0f;
    std::vector<int> leverValues{0, 0, 0, 0};
    std::vector<platform::Ref<platform::Transform>> levers;
    platform::AudioClip rotateSound;
    platform::Ref<platform::AudioSource> audioSource;
    std::string correctCombination;
    platform::CallbackList successEvent;
    bool success = false;

    void CheckCombination();
    void Success();
    // The levers' positions in list order.
    std::string Combination() const;
    // The handle's yaw in degrees for position `value`.
    float LeverYaw(int value) const {
        return rotateDegrees * static_cast<float>(value) + rotateOffset;
    }

    static int NextValue(int value) { return value + 1 >= kPositions ? 0 : value + 1; }

protected:
    void Start() override;
    void Update() override;

private:
    void Pull(size_t index);

    bool inert = false;
};

}  // namespace quill
