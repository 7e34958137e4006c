// A door handle pushed up or down to its end stop, one entry a grab, in an order set for the
// level. Every fifth entry is compared with that order: right raises the success list, wrong
// bounces the handle and rattles its door. The door is the handle's parent object.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector3.h"

namespace quill {

class DoorHandle : public platform::Behaviour {
public:
    // Handle degrees per unit of relative pointer travel, over 100.
    float sensitivity = 1.0f;
    float maxAngle = 45.0f;
    std::vector<int> correctCombination{1, -1, -1, 1, 1};
    std::vector<int> combination{0, 0, 0, 0, 0};
    platform::AudioClip turnSound;
    platform::AudioClip correctSound;
    platform::AudioClip wrongSound;
    platform::CallbackList successEvent;
    int combinationIndex = 0;
    bool dragging = false;
    platform::Vector3 mousePos;
    // Only z turns; x and y stay 0.
    platform::Vector3 targetRot;
    platform::Ref<platform::AudioSource> thisAudio;
    bool solved = false;

    void CheckCombination();

protected:
    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    void Drag();
    void Record(int entry);
    void Pose();
    void Play(const platform::AudioClip& clip);
};

}  // namespace quill
