/*
 * Turns the lever under a tap one position on and compares the joined positions with the wanted
 * string. Start collects the levers and brings their values into range; Update picks the tapped
 * lever by ray and passes its index to Pull, which changes the value, starts the turn and checks
 * the combination. Levers and values are parallel lists joined by index, so the order of the
 * children decides which digit a lever supplies. The levers go on turning after the first match,
 * but the success list is not raised again.
 */
#include "puzzles/LeversPuzzle.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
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

QUILL_TYPE(LeversPuzzle, Behaviour) {
    type.Field("interactLayers", &LeversPuzzle::interactLayers)
        .Field("rotateDegrees", &LeversPuzzle::rotateDegrees)
        .Field("rotateOffset", &LeversPuzzle::rotateOffset)
        .Field("leverValues", &LeversPuzzle::leverValues)
        .Field("levers", &LeversPuzzle::levers)
        .Field("rotateSound", &LeversPuzzle::rotateSound)
        .Field("audioSource", &LeversPuzzle::audioSource)
        .Field("correctCombination", &LeversPuzzle::correctCombination)
        .Field("successEvent", &LeversPuzzle::successEvent)
        .Field("success", &LeversPuzzle::success)
        .Method("CheckCombination", &LeversPuzzle::CheckCombination)
        .Method("Success", &LeversPuzzle::Success);
}

namespace {
constexpr float kTapLength = 5.0f;
constexpr float kTurnSeconds = 0.3f;
}  // namespace

void LeversPuzzle::Start() {
    if (!audioSource) audioSource = GetComponent<AudioSource>();
    // Replaces whatever list the scene stored, so the list index follows the child order.
    levers.assign(transform()->children().begin(), transform()->children().end());
    const std::string path = Scene::PathOf(gameObject());
    // Pull uses a lever's index on leverValues, so too few values would be read past the end.
    // Extra values are accepted, and they still add digits to the combination.
    if (leverValues.size() < levers.size()) {
        Log::Info("{}: LeversPuzzle has {} levers but {} leverValues; the levers do nothing", path,
                  levers.size(), leverValues.size());
        inert = true;
        return;
    }
    for (size_t i = 0; i < levers.size(); ++i) {
        if (!levers[i]->Find("lever"))
            Log::Info("{}: lever unit {} has no child \"lever\"; it does not turn", path,
                      levers[i]->name());
        int& value = leverValues[i];
        if (value < 0 || value >= kPositions) {
            // The remainder of a negative number is negative in C++, hence the added turn: -3
            // gives -3, then 5; 11 gives 3.
            const int wrapped = (value % kPositions + kPositions) % kPositions;
            Log::Info("{}: lever {} value {} is not one of the {} positions; it stands at {}", path,
                      i, value, kPositions, wrapped);
            value = wrapped;
        }
    }
    if (correctCombination.size() != leverValues.size())
        Log::Info(
            "{}: LeversPuzzle correctCombination \"{}\" has {} digits for {} leverValues; "
            "it cannot open",
            path, correctCombination, correctCombination.size(), leverValues.size());
}

void LeversPuzzle::Update() {
    if (inert || !Input::GetMouseButtonDown(0) || !PuzzleInput::Open()) return;
    if (!GameManager::instance || GameManager::instance->level != kLevel) return;
    // A press on the phone's controls is not a tap on what lies behind them.
    if (EventSystem::current()->IsPointerOverGameObject()) return;
    RaycastHit hit;
    const Ray ray = Camera::main()->ScreenPointToRay(Input::mousePosition());
    if (!Physics::Raycast(ray, hit, kTapLength, interactLayers)) return;
    // The ray must hit a collider on the unit itself; one on a child object has another transform
    // and matches no lever.
    Transform* unit = hit.collider->transform();
    for (size_t i = 0; i < levers.size(); ++i) {
        if (levers[i].get() != unit) continue;
        Pull(i);
        return;
    }
}

void LeversPuzzle::Pull(size_t index) {
    Transform* handle = levers[index]->Find("lever");
    // The tap is dropped before the value changes, so a handle in motion and its value stay in
    // step.
    if (!handle || TweenManager::IsTweening(handle)) return;
    int& value = leverValues[index];
    value = NextValue(value);
    // The target comes from the value, not from the present angle, so errors cannot add up. With
    // the default fields, position 0 stands at 120 degrees, 3 at 30 and 7 at -90.
    TransformTween::LocalRotate(handle, Vector3(0.0f, LeverYaw(value), 0.0f), kTurnSeconds,
                                RotateMode::Fast);
    if (audioSource && rotateSound) audioSource->PlayOneShot(rotateSound);
    // Checked as soon as the value changes, so the success list can run while the handle is still
    // turning.
    CheckCombination();
}

std::string LeversPuzzle::Combination() const {
    std::string digits;
    for (int value : leverValues) digits += std::to_string(value);
    return digits;
}

void LeversPuzzle::CheckCombination() {
    if (Combination() == correctCombination) Success();
}

void LeversPuzzle::Success() {
    // The flag goes up before the list is raised, so a listener that calls back into this method
    // is turned away here.
    if (success) return;
    success = true;
    successEvent.Invoke();
}

}  // namespace quill
