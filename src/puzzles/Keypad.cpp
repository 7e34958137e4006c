/*
 * Builds a typed code in the display text itself and compares it with the wanted code on Enter. A
 * press arrives at OnMouseDown, which casts a ray to find the key and hands it to PressKey; that
 * appends the key's label or, for Enter, calls CheckInput. The display text is the one store of
 * what has been typed, so clearing it starts a new attempt. Start has to run first, because it
 * sets the flag that keeps presses away from a missing display.
 */
#include "puzzles/Keypad.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_TYPE(Keypad, Behaviour) {
    type.Field("correctInput", &Keypad::correctInput)
        .Field("textOutput", &Keypad::textOutput)
        .Field("keySound", &Keypad::keySound)
        .Field("correctSound", &Keypad::correctSound)
        .Field("wrongSound", &Keypad::wrongSound)
        .Field("thisAudio", &Keypad::thisAudio)
        .Field("eventOnSuccess", &Keypad::eventOnSuccess)
        .Field("success", &Keypad::success)
        .Method("CheckInput", &Keypad::CheckInput);
}

namespace {
constexpr float kTapLength = 1.0f;
// An absolute local Z, not a distance: the key moves to this depth, and the second yoyo loop
// brings it back to where it started.
constexpr float kPressDepth = 0.02f;
constexpr float kPressSeconds = 0.15f;
}  // namespace

// Takes the text between the first and second underscore, or up to the end: "key_7" and "key_7_b"
// both give "7".
std::string Keypad::KeyLabel(const std::string& name) {
    const size_t first = name.find('_');
    if (first == std::string::npos) return {};
    const size_t second = name.find('_', first + 1);
    return name.substr(first + 1,
                       second == std::string::npos ? std::string::npos : second - first - 1);
}

void Keypad::Start() {
    if (!thisAudio) thisAudio = GetComponent<AudioSource>();
    if (!textOutput) {
        Log::Info("{}: Keypad has no textOutput; its keys do nothing", Scene::PathOf(gameObject()));
        inert = true;
    }
}

// The press reached the keypad's body; which key it was is for the keypad's own ray to say.
void Keypad::OnMouseDown() {
    if (success || inert || !PuzzleInput::Open()) return;
    Camera* camera = Camera::main();
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kTapLength))
        return;
    PressKey(hit.collider->gameObject());
}

void Keypad::PressKey(GameObject* key) {
    // The yoyo returns to the depth it started from, so a second press in mid-move would leave the
    // key resting at the wrong depth.
    if (TweenManager::IsTweening(key->transform())) return;
    const std::string label = KeyLabel(key->name);
    if (label.empty()) return;
    TransformTween::LocalMoveZ(key->transform(), kPressDepth, kPressSeconds)
        .SetLoops(2, LoopType::Yoyo);
    if (label == "Enter") {
        CheckInput();
        return;
    }
    // A full display takes nothing more, but the key still sounds.
    if (textOutput->text.size() < static_cast<size_t>(kDisplaySize)) textOutput->text += label;
    Play(keySound);
}

void Keypad::CheckInput() {
    // The scene can call this by name without passing OnMouseDown, so both conditions are tested
    // again here.
    if (success || !textOutput) return;
    if (textOutput->text != correctInput) {
        Play(wrongSound);
        textOutput->text.clear();
        return;
    }
    Play(correctSound);
    if (auto* renderer = GetComponent<Renderer>()) renderer->material()->SetInt("_DoorIsOpen", 1);
    // Set first, so that nothing the success list does can accept the code a second time.
    success = true;
    // The success list may destroy this keypad, so the reference is tested before the component is
    // touched again.
    Ref<Keypad> self(this);
    eventOnSuccess.Invoke();
    if (self) SetEnabled(false);
}

void Keypad::Play(const AudioClip& clip) {
    if (thisAudio && clip) thisAudio->PlayOneShot(clip);
}

}  // namespace quill
