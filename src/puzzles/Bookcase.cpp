/*
 * Runs the shelf as a small pointer-driven state machine. Start fills `books` with the usable
 * children in their starting order; Update then picks up, drags or releases while puzzle input is
 * open. `currentBook` is the state between those steps: it is set only by a pick-up, and while it
 * is set `bookPos` holds the slot to return to or give away. Each release of a held book ends in a
 * comparison of `books` with the solution, so the list has to change together with the books'
 * places.
 */
#include "puzzles/Bookcase.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/MathJson.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_TYPE(Bookcase, Behaviour) {
    type.Field("interactLayers", &Bookcase::interactLayers)
        .Field("dragOffset", &Bookcase::dragOffset)
        .Field("dragBookSound", &Bookcase::dragBookSound)
        .Field("placeBookSound", &Bookcase::placeBookSound)
        .Field("correctBookOrder", &Bookcase::correctBookOrder)
        .Field("startEvent", &Bookcase::startEvent)
        .Field("successEvent", &Bookcase::successEvent)
        .Field("success", &Bookcase::success)
        .Field("books", &Bookcase::books)
        .Field("currentBook", &Bookcase::currentBook)
        .Field("bookPos", &Bookcase::bookPos)
        .Field("mousePos", &Bookcase::mousePos)
        .Field("thisAudio", &Bookcase::thisAudio)
        .Method("OpenBookcase", &Bookcase::OpenBookcase)
        .Method("ReleaseBook", &Bookcase::ReleaseBook)
        .Method("CheckSolution", &Bookcase::CheckSolution)
        .Method("Success", &Bookcase::Success);
}

namespace {
constexpr float kReach = 2.0f;
constexpr float kProbeLength = 2.0f;
// Vertical pointer movement is amplified: 0.1 across moves the book by 0.1, while 0.1 up raises it
// by 0.15.
constexpr float kVerticalGain = 1.5f;
constexpr float kBackSeconds = 0.3f;
constexpr float kSwapSeconds = 0.5f;
// Local z offset of the path's first point in a swap, which takes the displaced book out of line
// with the row before it heads for the freed slot.
constexpr float kSwapOut = -0.5f;
}  // namespace

void Bookcase::Start() {
    thisAudio = GetComponent<AudioSource>();
    const std::string path = Scene::PathOf(gameObject());
    if (!thisAudio) Log::Info("{}: Bookcase has no AudioSource; the books move in silence", path);
    Transform* shelf = transform()->Find("Books");
    if (!shelf) {
        Log::Info("{}: Bookcase has no child \"Books\"; the shelf stays as it is", path);
        inert = true;
        return;
    }
    books.clear();
    // Child order is taken as the shelf order, so the children must be listed in the sequence in
    // which they stand.
    for (Transform* book : shelf->children()) {
        // Without its box the probe could never find it, nor the pointer pick it.
        if (!book->GetComponent<BoxCollider>()) {
            Log::Info("{}: book without a BoxCollider; it is not one of the shelf's books",
                      Scene::PathOf(book->gameObject()));
            continue;
        }
        books.emplace_back(book);
    }
}

void Bookcase::OnDisable() {
    SendBack();
}

void Bookcase::Update() {
    if (inert) return;
    // Checked each frame, so a gate that closes during a drag sends the book home without waiting
    // for the button to come up.
    if (!PuzzleInput::Open()) {
        SendBack();
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        PickUp();
    } else if (Input::GetMouseButton(0)) {
        if (currentBook) Drag();
    } else if (Input::GetMouseButtonUp(0)) {
        ReleaseBook();
    }
}

int Bookcase::IndexOf(const Transform* object) const {
    if (!object) return -1;
    for (size_t i = 0; i < books.size(); ++i) {
        if (books[i].get() == object) return static_cast<int>(i);
    }
    return -1;
}

// Only an entry of `books` is a book: a "Books" row, a "Bookcase" or a bookend is not.
void Bookcase::PickUp() {
    Camera* camera = Camera::main();
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kReach,
                          interactLayers) ||
        !hit.collider)
        return;
    Transform* book = hit.transform();
    if (book->gameObject()->name.find("Book") == std::string::npos || IndexOf(book) < 0) return;
    if (TweenManager::IsTweening(book)) return;  // still sliding from an earlier move
    // A book can still be held here if its release was never seen. It must go back before
    // `bookPos` is overwritten, or its slot would be lost.
    SendBack();
    currentBook = book;
    // Recorded before the offset is applied, since this is the slot itself. It is local, as are
    // the moves that use it, while the offset and the drag work in world space.
    bookPos = book->localPosition();
    book->SetPosition(book->position() + dragOffset);
    mousePos = GameManager::GetRelativeMousePosition();
    Play(dragBookSound);
}

void Bookcase::Drag() {
    const Vector3 p = GameManager::GetRelativeMousePosition();
    Transform* book = currentBook.get();
    book->SetPosition(book->position() +
                      Vector3(p.x - mousePos.x, (p.y - mousePos.y) * kVerticalGain, 0.0f));
    // Each frame adds only the movement since the last one, so the book keeps its distance from
    // the pointer instead of jumping to it.
    mousePos = p;
}

void Bookcase::ReleaseBook() {
    if (!currentBook) return;
    Transform* book = currentBook.get();
    // Lets the check at the end be skipped if this object has been destroyed in the meantime.
    Ref<Bookcase> self(this);
    // Down the book's own axis from its box's centre, past the book itself.
    auto* box = book->GetComponent<BoxCollider>();
    const Vector3 from = box ? book->TransformPoint(box->center()) : book->position();
    const auto hits = Physics::RaycastAll(from, -book->up(), kProbeLength, interactLayers);
    const RaycastHit* found = nullptr;
    // The probe starts inside the dragged book, so hits on the book or its children are passed
    // over; the first other hit decides the outcome.
    for (const RaycastHit& hit : hits) {
        const Transform* at = hit.transform();
        if (!at || at == book || at->IsChildOf(book)) continue;
        found = &hit;
        break;
    }
    if (!found) {
        PutBack();
    } else if (Transform* target = found->transform();
               target->gameObject()->name.find("Book") != std::string::npos &&
               IndexOf(target) >= 0) {
        // A target still sliding is first set down in its place, so the swap is with that place.
        TweenManager::Kill(target, true);
        // Dragging A onto C turns A, B, C into C, B, A. The list changes at once, so the solution
        // check does not wait for the slide to finish.
        std::swap(books[static_cast<size_t>(IndexOf(book))],
                  books[static_cast<size_t>(IndexOf(target))]);
        const Vector3 targetPos = target->localPosition();
        // The dropped book takes the target's slot immediately; only the displaced one is
        // animated, ending at `bookPos`.
        book->SetLocalPosition(targetPos);
        TransformTween::LocalPath(target, {targetPos + Vector3(0.0f, 0.0f, kSwapOut), bookPos},
                                  kSwapSeconds)
            .SetEase(Ease::InOutSine);
    }
    // Any other collider: the book stays where it was let go.
    Play(placeBookSound);
    // Cleared before the check because success listeners may disable this object, and OnDisable
    // would then send a book still held back to its old slot. PutBack reads it too, so it cannot
    // be cleared earlier.
    currentBook = nullptr;
    if (self) CheckSolution();
}

void Bookcase::PutBack() {
    TransformTween::LocalMove(currentBook.get(), bookPos, kBackSeconds).SetEase(Ease::InOutSine);
}

// A drag cut off by the gate or the shelf going away ends with the book back in its place.
void Bookcase::SendBack() {
    if (!currentBook) return;
    PutBack();
    currentBook = nullptr;
}

void Bookcase::CheckSolution() {
    // Shelves of different length never match, and the test also keeps the index below within both
    // lists.
    if (books.size() != correctBookOrder.size()) return;
    for (size_t i = 0; i < books.size(); ++i) {
        if (books[i] != correctBookOrder[i]) return;
    }
    Success();
}

void Bookcase::Success() {
    if (success) return;
    // Set before the listeners run, so one that triggers another check cannot raise the event
    // again. The flag does not stop further dragging.
    success = true;
    successEvent.Invoke();
}

void Bookcase::OpenBookcase() {
    startEvent.Invoke();
}

void Bookcase::Play(const AudioClip& clip) {
    if (thisAudio && clip) thisAudio->PlayOneShot(clip);
}

}  // namespace quill
