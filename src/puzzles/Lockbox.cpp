/*
 * Turns digit cylinders by tap and raises the success list when their digits, joined in list
 * order, equal the wanted string. Start wraps the stored values and sets the dials to match;
 * Update finds the tapped cylinder by ray, and Turn advances its value and starts the tween. The
 * check waits for the tween to complete, so it runs from a callback and not from Update. Values
 * change ahead of the rotation, so a check sees the newest digit even of a cylinder that is still
 * turning.
 */
#include "puzzles/Lockbox.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_RECORD(LockCylinder) {
    type.Field("prefab", &LockCylinder::prefab).Field("value", &LockCylinder::value);
}

QUILL_TYPE(Lockbox, Behaviour) {
    type.Field("correctCombination", &Lockbox::correctCombination)
        .Field("rotations", &Lockbox::rotations)
        .Field("cylinders", &Lockbox::cylinders)
        .Field("rotateSound", &Lockbox::rotateSound)
        .Field("unlockSound", &Lockbox::unlockSound)
        .Field("raycastLayers", &Lockbox::raycastLayers)
        .Field("successEvent", &Lockbox::successEvent)
        .Field("thisAudio", &Lockbox::thisAudio)
        .Method("CheckCombination", &Lockbox::CheckCombination)
        .Method("Success", &Lockbox::Success);
}

namespace {
constexpr float kTapLength = 1.0f;
constexpr float kTurnSeconds = 0.15f;

// Places a dial at once, without a tween, at the same angle Turn aims for: with 10 positions,
// value 3 stands at 108 degrees.
Quaternion DialRotation(int value, int rotations) {
    return Quaternion::Euler(0.0f, 0.0f, static_cast<float>(Lockbox::Step(rotations) * value));
}
}  // namespace

// Integer division drops the remainder: 7 positions give 51 degrees, and the last gap, from 306
// back to 0, takes the 3 degrees left over. Zero or fewer positions give 0 instead of a division
// by zero.
int Lockbox::Step(int rotations) {
    return rotations > 0 ? 360 / rotations : 0;
}

// With 10 positions 8 gives 9 and 9 gives 0; with a single position the value stays 0.
int Lockbox::NextValue(int value, int rotations) {
    return value + 1 > rotations - 1 ? 0 : value + 1;
}

void Lockbox::Start() {
    if (!thisAudio) thisAudio = GetComponent<AudioSource>();
    const std::string path = Scene::PathOf(gameObject());
    // Leaving here also keeps the remainder below from dividing by zero.
    if (rotations <= 0) {
        Log::Info(
            "{}: Lockbox rotations is {}; a cylinder needs at least one position, so its "
            "taps are ignored",
            path, rotations);
        inert = true;
        return;
    }
    for (size_t i = 0; i < cylinders.size(); ++i) {
        LockCylinder& cylinder = cylinders[i];
        if (!cylinder.prefab) {
            Log::Info("{}: Lockbox cylinder {} has no prefab; it is skipped", path, i);
            // A skipped entry keeps its place in the list, and its value still counts as a digit
            // of the combination.
            continue;
        }
        if (cylinder.value < 0 || cylinder.value >= rotations) {
            // Adding one full round before the second remainder brings negative values into range:
            // with 10 positions -1 shows 9, and 12 shows 2.
            const int wrapped = (cylinder.value % rotations + rotations) % rotations;
            Log::Info("{}: Lockbox cylinder {} value {} is not a position of {}; it shows {}", path,
                      i, cylinder.value, rotations, wrapped);
            cylinder.value = wrapped;
        }
        cylinder.prefab->transform()->SetLocalRotation(DialRotation(cylinder.value, rotations));
    }
    // With one digit a position, a combination of another length can never be turned.
    if (rotations <= 10 && correctCombination.size() != cylinders.size())
        Log::Info(
            "{}: Lockbox correctCombination \"{}\" has {} digits for {} cylinders; it cannot "
            "open",
            path, correctCombination, correctCombination.size(), cylinders.size());
}

void Lockbox::Update() {
    if (inert || !Input::GetMouseButtonDown(0) || !PuzzleInput::Open()) return;
    // A press on the phone's controls is not a tap on what lies behind them.
    if (EventSystem::current()->IsPointerOverGameObject()) return;
    RaycastHit hit;
    const Ray ray = Camera::main()->ScreenPointToRay(Input::mousePosition());
    if (!Physics::Raycast(ray, hit, kTapLength, raycastLayers)) return;
    GameObject* object = hit.collider->gameObject();
    // Only the cylinder in motion ignores the tap; another one can be started while it turns.
    if (TweenManager::IsTweening(object->transform())) return;
    for (LockCylinder& cylinder : cylinders) {
        if (cylinder.prefab.get() != object) continue;
        Turn(cylinder);
        return;
    }
}

// The turn aims at the position the value names, so the digit shown cannot drift from it.
void Lockbox::Turn(LockCylinder& cylinder) {
    cylinder.value = NextValue(cylinder.value, rotations);
    const Vector3 target(0.0f, 0.0f, static_cast<float>(Step(rotations) * cylinder.value));
    // The box may be gone before the tween ends, so the callback holds a reference and tests it
    // before checking.
    Ref<Lockbox> self(this);
    TransformTween::LocalRotate(cylinder.prefab->transform(), target, kTurnSeconds,
                                RotateMode::Fast)
        .SetEase(Ease::OutBack)
        .OnComplete([self] {
            if (self) self->CheckCombination();
        });
    if (thisAudio && rotateSound) thisAudio->PlayOneShot(rotateSound);
}

std::string Lockbox::Combination() const {
    std::string digits;
    // There is no separator, and a value of 10 or more adds two characters, which is why Start
    // compares lengths only up to 10 positions.
    for (const LockCylinder& cylinder : cylinders) digits += std::to_string(cylinder.value);
    return digits;
}

void Lockbox::CheckCombination() {
    if (Combination() == correctCombination) successEvent.Invoke();
}

// Raises the list without comparing anything, for a caller that has already decided the box is
// open.
void Lockbox::Success() {
    successEvent.Invoke();
}

}  // namespace quill
