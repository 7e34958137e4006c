// A mask slid over a surface of letters: the player reads what shows through it. It has no
// solution of its own; the word it reveals is answered elsewhere.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace quill {

class MaskLettersPuzzle : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> mask;
    int raycastLayers = platform::Physics::DefaultRaycastLayers;
    platform::AudioClip dragSound;
    platform::AudioClip releaseSound;
    platform::CallbackList successEvent;
    bool isDragging = false;
    // Where the mask was grabbed, from its pivot, in X and Z.
    platform::Vector3 offset;
    platform::Ref<platform::AudioSource> thisAudio;

    void DropHold();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Grab();
    void Drag();
};

}  // namespace quill
