// A shelf of books put into the level's order: a book pressed comes out of the row, follows
// the pointer, and dropped over another book swaps places with it, the other one sliding out
// and across into the freed place. The order matching the solution raises the success list
// once. The books are the children of "Books".
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

namespace quill {

class Bookcase : public platform::Behaviour {
public:
    int interactLayers = platform::Physics::DefaultRaycastLayers;
    // Added to a book's world position when it is picked up: it comes out of the row.
    platform::Vector3 dragOffset{0.0f, 0.0f, 0.2f};
    platform::AudioClip dragBookSound;
    platform::AudioClip placeBookSound;
    std::vector<platform::Ref<platform::Transform>> correctBookOrder;
    platform::CallbackList startEvent;
    platform::CallbackList successEvent;
    bool success = false;
    // The order on the shelf now.
    std::vector<platform::Ref<platform::Transform>> books;
    platform::Ref<platform::Transform> currentBook;
    // The dragged book's local position when it was picked up.
    platform::Vector3 bookPos;
    platform::Vector3 mousePos;
    platform::Ref<platform::AudioSource> thisAudio;

    void OpenBookcase();
    void ReleaseBook();
    void CheckSolution();
    void Success();

    // The index of `object` in `books`, or -1 when it is no book of this shelf.
    int IndexOf(const platform::Transform* object) const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void PickUp();
    void Drag();
    void SendBack();
    void PutBack();
    void Play(const platform::AudioClip& clip);

    bool inert = false;
};

}  // namespace quill
