/*
 * Lets the pointer lift lettered blocks, drag them over surfaces and drop them into slots until
 * the letters spell correctWord. Update runs Grab, Drag and Release, and SurfaceDrag does the ray
 * work and keeps the block's colliders off in between. currentBlocks links the steps: Grab clears
 * the block's entry, PutDown writes it under the slot's sibling index, and CheckSolution reads the
 * row through CurrentWord. A match sets success, which stops further dragging, and raises
 * successEvent once.
 */
#include "puzzles/ToyBlocks.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_TYPE(ToyBlocks, Behaviour) {
    type.Field("moveArea", &ToyBlocks::moveArea)
        .Field("raycastLayers", &ToyBlocks::raycastLayers)
        .Field("dragBlockSound", &ToyBlocks::dragBlockSound)
        .Field("placeBlockSound", &ToyBlocks::placeBlockSound)
        .Field("correctWord", &ToyBlocks::correctWord)
        .Field("successEvent", &ToyBlocks::successEvent)
        .Field("dragBlock", &ToyBlocks::dragBlock)
        .Field("dragBlockInitPos", &ToyBlocks::dragBlockInitPos)
        .Field("success", &ToyBlocks::success)
        .Field("thisAudio", &ToyBlocks::thisAudio)
        .Field("currentBlocks", &ToyBlocks::currentBlocks)
        .Property<std::string>("currentWord", &ToyBlocks::CurrentWord, nullptr, true)
        .Method("CheckSolution", &ToyBlocks::CheckSolution)
        .Method("DropHold", &ToyBlocks::DropHold);
}

namespace {
constexpr float kRayLength = 10.0f;
constexpr float kProbeLength = 1.0f;
constexpr float kSpeed = 20.0f;
// Added to the surface point under the pointer, so a carried block floats above it and the
// downward probe has room to start.
const Vector3 kLift{0.0f, 0.2f, 0.0f};
const Vector3 kInSlot{0.0f, 0.05f, 0.0f};
const Vector3 kOnArea{0.0f, 0.025f, 0.0f};
constexpr float kReturnSeconds = 0.3f;

bool NameContains(const Transform* object, std::string_view keyword) {
    return object->gameObject()->name.find(keyword) != std::string::npos;
}
}  // namespace

// A slot past the end of the list takes a block but cannot count it.
void ToyBlocks::Start() {
    thisAudio = GetComponent<AudioSource>();
    // This is the highest sibling index plus one, not a count of slots: slots at indices 0, 2 and
    // 5 need 6 entries.
    int slots = 0;
    for (Collider* collider : GetComponentsInChildren<Collider>(true)) {
        if (NameContains(collider->transform(), "slot"))
            slots = std::max(slots, collider->transform()->GetSiblingIndex() + 1);
    }
    if (static_cast<int>(currentBlocks.size()) < slots)
        Log::Info("{}: currentBlocks has {} entries for {} slots; the others are not counted",
                  Scene::PathOf(gameObject()), currentBlocks.size(), slots);
}

// Without this the held block would keep its colliders off and could not be picked up again.
void ToyBlocks::OnDisable() {
    DropHold();
}

void ToyBlocks::Update() {
    if (success || !PuzzleInput::Open()) {
        DropHold();
        return;
    }
    // The order lets a press and a release that fall in the same frame both take effect: the block
    // is grabbed, then put down.
    if (Input::GetMouseButtonDown(0)) Grab();
    if (dragBlock && Input::GetMouseButton(0)) Drag();
    if (Input::GetMouseButtonUp(0)) Release();
}

void ToyBlocks::Grab() {
    RaycastHit hit;
    // Triggers are ignored for the pointer, but ProbeBelow includes them, so a slot that is a
    // trigger volume can take a block without stopping the ray.
    if (!SurfaceDrag::PointerHit(kRayLength, raycastLayers, QueryTriggerInteraction::Ignore, hit))
        return;
    if (!SurfaceDrag::NameContains(hit, "toyblock")) return;
    Transform* block = hit.transform();
    // A block still sliding back is taken from where it is now.
    TweenManager::Kill(block);
    dragBlock = block;
    hold.Hold(block);
    dragBlockInitPos = block->position();
    // The slot counts as empty from the moment its block is lifted, and CurrentWord shows "_" for
    // it.
    for (auto& entry : currentBlocks) {
        if (entry.get() == block) entry = nullptr;
    }
    Play(dragBlockSound);
}

void ToyBlocks::Drag() {
    RaycastHit hit;
    // With no surface under the pointer the block waits where it is.
    if (!SurfaceDrag::PointerHit(kRayLength, raycastLayers, QueryTriggerInteraction::Ignore, hit))
        return;
    SurfaceDrag::Follow(dragBlock.get(), hit.point + kLift, kSpeed);
}

void ToyBlocks::Release() {
    if (Transform* block = dragBlock.get()) {
        // The colliders come back before PutDown, which can return early, so no outcome of the
        // drop leaves them off.
        hold.Release();
        PutDown(block);
        Play(placeBlockSound);
        dragBlock = nullptr;
    }
    // Runs on each button release while the puzzle is open, even when no block was held. dragBlock
    // is already cleared, so listeners of successEvent find no block in hand.
    CheckSolution();
}

void ToyBlocks::PutDown(Transform* block) {
    RaycastHit hit;
    // With nothing within reach below, the block stays where it was let go.
    if (!SurfaceDrag::ProbeBelow(block, kProbeLength, raycastLayers, hit)) return;
    Transform* under = hit.transform();
    if (NameContains(under, "slot")) {
        block->SetPositionAndRotation(under->position() + kInSlot, under->rotation());
        const int index = under->GetSiblingIndex();
        // The block sits in the slot either way; this only keeps the write inside the list, so a
        // slot at index 5 with 5 entries is not recorded.
        if (index < static_cast<int>(currentBlocks.size())) currentBlocks[index] = block;
        return;
    }
    if (!NameContains(under, "toyblock")) {
        // On the move area the block settles just above the hit point. On any other surface that
        // is neither a slot nor a block it keeps the position it was dropped at.
        if (under == moveArea.get()) block->SetPosition(hit.point + kOnArea);
        return;
    }
    // Only a drop onto another block gets here; the block slides back to where it was grabbed
    // instead of being stacked.
    TransformTween::Move(block, dragBlockInitPos, kReturnSeconds);
}

void ToyBlocks::DropHold() {
    hold.Release();
    dragBlock = nullptr;
}

// Gives one piece of text for each entry, in slot order: blocks "C" and "T" in entries 0 and 2 of
// three give "C_T". A block without a TextMesh counts as "_" too.
std::string ToyBlocks::CurrentWord() const {
    std::string word;
    for (const auto& block : currentBlocks) {
        const TextMesh* letter =
            block ? block->gameObject()->GetComponentInChildren<TextMesh>(true) : nullptr;
        word += letter ? letter->text : "_";
    }
    return word;
}

// An unfilled slot shows "_", so it always fails the comparison.
void ToyBlocks::CheckSolution() {
    if (success) return;
    if (CurrentWord() != correctWord) return;
    // Set before the event, so a listener that calls CheckSolution again returns at the first test
    // instead of raising the event twice.
    success = true;
    successEvent.Invoke();
}

void ToyBlocks::Play(const AudioClip& clip) {
    if (thisAudio && clip) thisAudio->PlayOneShot(clip);
}

}  // namespace quill
