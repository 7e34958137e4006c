/*
 * Turns pointer drags on a door handle into a list of up and down entries and compares the full
 * list with the right one. OnMouseDown starts a drag, Update feeds pointer travel through Drag
 * into targetRot, and reaching a stop makes Record store 1 or -1 and end the drag. When the list
 * is full, CheckCombination either solves the handle or starts the wrong-try animation. Pose
 * carries targetRot over to the transform and, outside a drag, holds back while a tween is turning
 * the handle.
 */
#include "puzzles/DoorHandle.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/MathJson.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_TYPE(DoorHandle, Behaviour) {
    type.Field("sensitivity", &DoorHandle::sensitivity)
        .Field("maxAngle", &DoorHandle::maxAngle)
        .Field("correctCombination", &DoorHandle::correctCombination)
        .Field("combination", &DoorHandle::combination)
        .Field("turnSound", &DoorHandle::turnSound)
        .Field("correctSound", &DoorHandle::correctSound)
        .Field("wrongSound", &DoorHandle::wrongSound)
        .Field("successEvent", &DoorHandle::successEvent)
        .Field("combinationIndex", &DoorHandle::combinationIndex)
        .Field("dragging", &DoorHandle::dragging)
        .Field("mousePos", &DoorHandle::mousePos)
        .Field("targetRot", &DoorHandle::targetRot)
        .Field("thisAudio", &DoorHandle::thisAudio)
        .Field("solved", &DoorHandle::solved)
        .Method("CheckCombination", &DoorHandle::CheckCombination);
}

namespace {
constexpr float kDegreesPerScreen = 100.0f;
constexpr float kSpringRate = 30.0f;
constexpr float kBounceDegrees = 5.0f;
constexpr float kBounceSeconds = 0.5f;
const Vector3 kRattle{0.0f, -3.0f, 0.0f};
constexpr float kRattleSeconds = 0.08f;
constexpr int kRattleLoops = 6;
}  // namespace

void DoorHandle::Start() {
    thisAudio = GetComponent<AudioSource>();
    const std::string path = Scene::PathOf(gameObject());
    if (!thisAudio) Log::Info("{}: DoorHandle has no AudioSource; it turns in silence", path);
    if (combination.empty()) {
        Log::Info("{}: DoorHandle combination has no entries; no turn is recorded", path);
    } else if (correctCombination.size() != combination.size()) {
        Log::Info(
            "{}: DoorHandle correctCombination has {} entries for {} in combination; it "
            "never matches",
            path, correctCombination.size(), combination.size());
    }
    if (combinationIndex < 0 || combinationIndex >= static_cast<int>(combination.size())) {
        if (!combination.empty())
            Log::Info("{}: DoorHandle combinationIndex {} is outside combination; starting at 0",
                      path, combinationIndex);
        // combinationIndex is a registered field, so it may arrive with a value that the list does
        // not cover.
        combinationIndex = 0;
    }
}

// A grab counts only while the player is zoomed in, as every other input of the handle.
void DoorHandle::OnMouseDown() {
    if (solved || !PuzzleInput::Open()) return;
    dragging = true;
}

// A drag let go before the stop springs back to the middle.
void DoorHandle::OnMouseUp() {
    dragging = false;
    targetRot.z = 0.0f;
}

void DoorHandle::Update() {
    if (solved || !PuzzleInput::Open()) return;
    if (Input::GetMouseButtonDown(0)) {
        // The press just sets the origin; travel is measured from here on the following frames, so
        // taking the handle does not make it jump.
        mousePos = GameManager::GetRelativeMousePosition();
    } else if (Input::GetMouseButton(0) && dragging) {
        Drag();
        if (solved) return;  // held where it stopped
    } else if (Input::GetMouseButtonUp(0)) {
        dragging = false;
        targetRot.z = 0.0f;
    }
    Pose();
}

// Dragging up lowers z: the handle's end stop below -maxAngle is an up entry.
void DoorHandle::Drag() {
    const Vector3 p = GameManager::GetRelativeMousePosition();
    // At sensitivity 1, an upward move of 0.1 in relative units lowers z by 10 degrees, so the
    // default stop of -45 is reached after 0.45. The clamp returns the limit itself, so the
    // comparisons below hold at the stop.
    targetRot.z = Mathf::Clamp(targetRot.z - (p.y - mousePos.y) * sensitivity * kDegreesPerScreen,
                               -maxAngle, maxAngle);
    mousePos = p;
    if (targetRot.z <= -maxAngle)
        Record(1);
    else if (targetRot.z >= maxAngle)
        Record(-1);
}

// One entry a grab: the handle lets go at the stop and must be taken again.
void DoorHandle::Record(int entry) {
    if (!combination.empty()) {
        if (combinationIndex < 0 || combinationIndex >= static_cast<int>(combination.size()))
            combinationIndex = 0;
        combination[static_cast<size_t>(combinationIndex)] = entry;
        // With five entries, the fifth moves the index from 4 to 5, which wraps to 0 and triggers
        // the check; earlier ones just advance it.
        if (++combinationIndex > static_cast<int>(combination.size()) - 1) {
            combinationIndex = 0;
            Ref<DoorHandle> self(this);
            CheckCombination();
            if (!self) return;
        }
    }
    // Centred only after the check, because CheckCombination reads the sign of targetRot.z to pick
    // the bounce direction.
    targetRot.z = 0.0f;
    dragging = false;
    Play(turnSound);
}

void DoorHandle::Pose() {
    Transform* handle = transform();
    const Quaternion target = Quaternion::Euler(targetRot);
    if (dragging) {
        // A grab during the wrong bounce takes the handle from it.
        TweenManager::Kill(handle);
        handle->SetLocalRotation(target);
        return;
    }
    if (TweenManager::IsTweening(handle)) return;
    // A frame of 1/60 second covers half the remaining angle (30 / 60 = 0.5); from 1/30 second on,
    // the limit of 1 puts the handle straight on its target instead of past it.
    const float t = std::min(Time::deltaTime() * kSpringRate, 1.0f);
    handle->SetLocalRotation(Quaternion::Lerp(handle->localRotation(), target, t));
}

// Not cleared on a wrong attempt: the next five entries overwrite it from index 0.
void DoorHandle::CheckCombination() {
    if (combination == correctCombination) {
        solved = true;
        dragging = false;
        Play(correctSound);
        successEvent.Invoke();
        return;
    }
    Play(wrongSound);
    Transform* handle = transform();
    // The bounce ends 5 degrees beyond the middle: from the upper stop z is -45, so it goes to +5.
    // Pose eases the handle back to 0 when the tween is over.
    const float past = targetRot.z >= 0.0f ? -kBounceDegrees : kBounceDegrees;
    TransformTween::LocalRotate(handle, {0.0f, 0.0f, past}, kBounceSeconds)
        .SetEase(Ease::OutBounce);
    if (Transform* door = handle->parent()) {
        // An earlier rattle is finished first, so the new one starts from the door's resting
        // angle; six Yoyo loops, an even number, bring it back there.
        TweenManager::Kill(door, true);
        TransformTween::LocalRotate(door, kRattle, kRattleSeconds)
            .SetLoops(kRattleLoops, LoopType::Yoyo);
    }
}

void DoorHandle::Play(const AudioClip& clip) {
    if (thisAudio && clip) thisAudio->PlayOneShot(clip);
}

}  // namespace quill
