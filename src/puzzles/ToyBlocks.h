// Letter blocks dragged into a row of slots: the blocks in slot order must spell a word.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "puzzles/SurfaceDrag.h"

namespace quill {

class ToyBlocks : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> moveArea;
    int raycastLayers = platform::Physics::DefaultRaycastLayers;
    platform::AudioClip dragBlockSound;
    platform::AudioClip placeBlockSound;
    std::string correctWord = "ABCDE";
    platform::CallbackList successEvent;
    platform::Ref<platform::Transform> dragBlock;
    platform::Vector3 dragBlockInitPos;
    bool success = false;
    platform::Ref<platform::AudioSource> thisAudio;
    // Entry i: the block in slot i, or none.
    std::vector<platform::Ref<platform::Transform>> currentBlocks;

    void CheckSolution();
    // The blocks' letters in slot order, "_" for an empty slot.
    std::string CurrentWord() const;
    // Lets go of a held block where it is: collider back, no slot recorded.
    void DropHold();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Grab();
    void Drag();
    void Release();
    void PutDown(platform::Transform* block);
    void Play(const platform::AudioClip& clip);

    SurfaceDrag hold;
};

}  // namespace quill
