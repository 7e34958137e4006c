/*
 * Lets the player drag a mask across a surface while the button is held. Update runs the hold from
 * press to release: Grab starts it and stores where the mask was caught, Drag moves the mask each
 * frame, and a release, a closed input gate or disabling ends it. The stored offset has meaning
 * only while isDragging is set.
 */
#include "puzzles/MaskLettersPuzzle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "puzzles/PuzzleInput.h"
#include "puzzles/SurfaceDrag.h"

namespace quill {

using namespace platform;

QUILL_TYPE(MaskLettersPuzzle, Behaviour) {
    type.Field("mask", &MaskLettersPuzzle::mask)
        .Field("raycastLayers", &MaskLettersPuzzle::raycastLayers)
        .Field("dragSound", &MaskLettersPuzzle::dragSound)
        .Field("releaseSound", &MaskLettersPuzzle::releaseSound)
        .Field("successEvent", &MaskLettersPuzzle::successEvent)
        .Field("isDragging", &MaskLettersPuzzle::isDragging)
        .Field("offset", &MaskLettersPuzzle::offset)
        .Field("thisAudio", &MaskLettersPuzzle::thisAudio)
        .Method("DropHold", &MaskLettersPuzzle::DropHold);
}

namespace {
constexpr float kRayLength = 10.0f;
constexpr float kSpeed = 15.0f;
}  // namespace

void MaskLettersPuzzle::Start() {
    thisAudio = GetComponent<AudioSource>();
}

void MaskLettersPuzzle::OnDisable() {
    // Update does not run while disabled and would miss the release, leaving the mask held when
    // the component comes back.
    DropHold();
}

void MaskLettersPuzzle::Update() {
    if (!mask || !PuzzleInput::Open()) {
        DropHold();
        return;
    }
    // In this order a press already moves the mask in its own frame, and a press and release
    // within one frame leave no hold behind.
    if (Input::GetMouseButtonDown(0)) Grab();
    if (isDragging && Input::GetMouseButton(0)) Drag();
    if (Input::GetMouseButtonUp(0)) isDragging = false;
}

// The grab collider may be a trigger volume: the ray that follows the surface passes it.
void MaskLettersPuzzle::Grab() {
    RaycastHit hit;
    if (!SurfaceDrag::PointerHit(kRayLength, raycastLayers, QueryTriggerInteraction::Collide, hit))
        return;
    if (!SurfaceDrag::NameContains(hit, "Mask")) return;
    isDragging = true;
    const Vector3 at = mask->position();
    // Keeps the grabbed spot under the pointer: caught at x 2.3 with the pivot at 2.0, it stores
    // 0.3, and a later hit at 5.3 aims the pivot at 5.0. With Y at zero, the target height is that
    // of the surface hit.
    offset = {hit.point.x - at.x, 0.0f, hit.point.z - at.z};
    if (thisAudio && dragSound) thisAudio->PlayOneShot(dragSound);
}

void MaskLettersPuzzle::Drag() {
    RaycastHit hit;
    if (!SurfaceDrag::PointerHit(kRayLength, raycastLayers, QueryTriggerInteraction::Ignore, hit))
        return;
    // Off the surface the mask gets no new target, but the hold lasts, so dragging resumes when
    // the pointer returns.
    if (!SurfaceDrag::NameContains(hit, "area")) return;
    SurfaceDrag::Follow(mask.get(), hit.point - offset, kSpeed);
}

void MaskLettersPuzzle::DropHold() {
    isDragging = false;
}

}  // namespace quill
