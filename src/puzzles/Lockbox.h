// A lock box with digit cylinders: each tap turns one cylinder a step, and a finished turn
// that leaves the cylinders on the scene's combination raises the success list, every time.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Physics.h"
#include "puzzles/LockCylinder.h"

namespace quill {

class Lockbox : public platform::Behaviour {
public:
    std::string correctCombination = "000";
    int rotations = 10;
    std::vector<LockCylinder> cylinders;
    platform::AudioClip rotateSound;
    platform::AudioClip unlockSound;
    int raycastLayers = platform::Physics::DefaultRaycastLayers;
    platform::CallbackList successEvent;
    platform::Ref<platform::AudioSource> thisAudio;

    void CheckCombination();
    void Success();
    // The cylinders' digits in list order.
    std::string Combination() const;

    // Whole degrees between two positions, as the dials are cut: 36 for 10 positions.
    static int Step(int rotations);
    static int NextValue(int value, int rotations);

protected:
    void Start() override;
    void Update() override;

private:
    void Turn(LockCylinder& cylinder);

    bool inert = false;
};

}  // namespace quill
