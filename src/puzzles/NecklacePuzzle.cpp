/*
 * Records touches on gems as a string of digits and compares it with the wanted sequence once it
 * is long enough. Touch finds the gem by ray, has Gem check its index, flashes and sounds it, then
 * calls CheckCombination; a mismatch flashes the gems and clears the string, while a match starts
 * a routine that lifts the necklace and plays the sequence as a melody. A gem's place among the
 * container's children is its identity: the index into colours and notes, and the digit in the
 * sequence.
 */
#include "puzzles/NecklacePuzzle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/MathJson.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialTween.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_TYPE(NecklacePuzzle, Behaviour) {
    type.Field("gemstoneColors", &NecklacePuzzle::gemstoneColors)
        .Field("gemstoneNotes", &NecklacePuzzle::gemstoneNotes)
        .Field("gemstonesContainer", &NecklacePuzzle::gemstonesContainer)
        .Field("raycastLayers", &NecklacePuzzle::raycastLayers)
        .Field("touchSound", &NecklacePuzzle::touchSound)
        .Field("wrongSound", &NecklacePuzzle::wrongSound)
        .Field("successSound", &NecklacePuzzle::successSound)
        .Field("correctSequence", &NecklacePuzzle::correctSequence)
        .Field("currentSequence", &NecklacePuzzle::currentSequence)
        .Field("preSuccessEvent", &NecklacePuzzle::preSuccessEvent)
        .Field("successEvent", &NecklacePuzzle::successEvent)
        .Field("success", &NecklacePuzzle::success)
        .Field("thisAudio", &NecklacePuzzle::thisAudio)
        .Field("successSequenceLoops", &NecklacePuzzle::successSequenceLoops)
        .Method("CheckCombination", &NecklacePuzzle::CheckCombination)
        .Method("Success", &NecklacePuzzle::Success);
}

namespace {
constexpr float kTouchLength = 10.0f;
constexpr float kTouchFlash = 0.5f;
constexpr float kNoteInterval = 0.4f;
constexpr float kRise = 0.1f;
constexpr float kRiseSeconds = 5.5f;
constexpr float kMelodyDelay = 0.5f;
const char* const kEmissive = "_Emissive";

// Returns -1 for anything but a digit, because 0 is a valid gem index.
int Digit(char c) {
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

Material* MaterialOf(Transform* gem) {
    Renderer* renderer = gem ? gem->GetComponent<Renderer>() : nullptr;
    return renderer ? renderer->material() : nullptr;
}
}  // namespace

void NecklacePuzzle::Start() {
    thisAudio = GetComponent<AudioSource>();
    const std::string path = Scene::PathOf(gameObject());
    if (!thisAudio) Log::Info("{}: NecklacePuzzle has no AudioSource; the gems are silent", path);
    if (!gemstonesContainer) {
        Log::Info("{}: NecklacePuzzle has no gemstonesContainer; no gem can be touched", path);
        return;
    }
    if (correctSequence.size() != kSequenceLength)
        Log::Info("{}: NecklacePuzzle correctSequence \"{}\" is not {} touches; it never matches",
                  path, correctSequence, kSequenceLength);
    for (char c : correctSequence) {
        const int g = Digit(c);
        if (g < 0) {
            LogOnce(path + ": NecklacePuzzle correctSequence \"" + correctSequence +
                    "\" holds a character that is no gem index; it is left out of the "
                    "melody");
            continue;
        }
        // Called for its log lines alone, so that a digit without a usable gem is reported at the
        // start and not first during the melody.
        Gem(g);
    }
}

void NecklacePuzzle::Update() {
    if (success || !gemstonesContainer || !PuzzleInput::Open()) return;
    if (Input::GetMouseButtonDown(0)) Touch();
}

void NecklacePuzzle::Touch() {
    Camera* camera = Camera::main();
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kTouchLength,
                          raycastLayers, QueryTriggerInteraction::Collide) ||
        !hit.collider)
        return;
    Transform* touched = hit.transform();
    if (touched->gameObject()->name.find("gemstone") == std::string::npos) return;
    // A sibling index means a gem number only under the container; elsewhere it would stand for
    // some other gem.
    if (touched->parent() != gemstonesContainer.get()) {
        LogOnce(Scene::PathOf(touched->gameObject()) +
                ": a gemstone outside the necklace's gemstonesContainer; not counted");
        return;
    }
    const int i = touched->GetSiblingIndex();
    Transform* gem = Gem(i);
    if (!gem) return;
    // Its own flash still running: the touch is dropped.
    if (Material* material = MaterialOf(gem); material && TweenManager::IsTweening(material))
        return;
    // Started before the check, so after a wrong last touch CheckCombination finds this material
    // tweening and leaves its flash to run on.
    Flash(gem, gemstoneColors[static_cast<size_t>(i)], kTouchFlash);
    Play(gemstoneNotes[static_cast<size_t>(i)]);
    // Gem has limited the index to 9, so each touch adds exactly one character and the string's
    // length is the number of touches.
    currentSequence += std::to_string(i);
    CheckCombination();
}

// The gate between an index and the two parallel lists: a non-null result means the index lies
// within both, so Touch and the melody use it on them without another test.
Transform* NecklacePuzzle::Gem(int index) {
    Transform* gem = gemstonesContainer ? gemstonesContainer->GetChild(index) : nullptr;
    if (!gem) {
        LogOnce(Scene::PathOf(gameObject()) + ": NecklacePuzzle has no gem " +
                std::to_string(index) + " under gemstonesContainer; it is skipped");
        return nullptr;
    }
    const size_t i = static_cast<size_t>(index);
    // Beyond 9 a touch could not be written as one digit of the sequence.
    if (index > 9 || i >= gemstoneColors.size() || i >= gemstoneNotes.size()) {
        LogOnce(Scene::PathOf(gem->gameObject()) + ": gem " + std::to_string(index) +
                " has no entry in gemstoneColors or gemstoneNotes (or is past index 9); "
                "it is skipped");
        return nullptr;
    }
    return gem;
}

void NecklacePuzzle::CheckCombination() {
    // Touches are judged in whole blocks, since a mismatch clears the string: the right sequence
    // begun partway through a wrong attempt is not recognised.
    if (currentSequence.size() != kSequenceLength) return;
    if (currentSequence == correctSequence) {
        Success();
        return;
    }
    const std::vector<Renderer*> renderers =
        gemstonesContainer ? gemstonesContainer->gameObject()->GetComponentsInChildren<Renderer>()
                           : std::vector<Renderer*>{};
    for (Renderer* renderer : renderers) {
        Material* material = renderer->material();
        if (TweenManager::IsTweening(material)) continue;
        // The colour follows the renderer's place under its own parent, which is the gem number
        // for direct children of the container.
        const size_t i = static_cast<size_t>(renderer->transform()->GetSiblingIndex());
        if (i >= gemstoneColors.size()) continue;
        Flash(renderer->transform(), gemstoneColors[i], kTouchFlash);
    }
    Play(wrongSound);
    currentSequence.clear();
}

void NecklacePuzzle::Success() {
    // The scene can call this by name too; a second routine would lift the necklace again and play
    // a second melody over the first.
    if (success) return;
    success = true;
    StartRoutine(SuccessRoutine());
}

Routine NecklacePuzzle::SuccessRoutine() {
    const float interval = kNoteInterval;
    // The rise takes 5.5 seconds, so its callback holds a reference and tests whether the necklace
    // still exists before handing it to physics.
    Ref<GameObject> necklace(gameObject());
    // Relative, so the necklace rises 0.1 from its present local height and does not move to the
    // height 0.1.
    TransformTween::LocalMoveY(transform(), kRise, kRiseSeconds)
        .SetRelative()
        .OnComplete([necklace] {
            if (necklace) necklace->AddComponent<Rigidbody>();
        });
    // Waits for the last touch's flash, also 0.5 seconds, and not for the rise, which goes on
    // beside the melody.
    co_await WaitSeconds(kMelodyDelay);
    while (true) {
        for (char c : correctSequence) {
            const int g = Digit(c);
            Transform* gem = g < 0 ? nullptr : Gem(g);
            // A skipped character takes no time, so the notes around it follow each other
            // directly.
            if (!gem) continue;
            // The flash lasts as long as the wait below, so it is about over when the next note
            // starts.
            Flash(gem, gemstoneColors[static_cast<size_t>(g)], interval);
            Play(gemstoneNotes[static_cast<size_t>(g)]);
            co_await WaitSeconds(interval);
        }
        // Lowered after a pass, so 3 plays the melody three times, and 0 or less still plays it
        // once. The field itself is used up by the count.
        if (--successSequenceLoops <= 0) break;
    }
    // Raised one interval after the last note, whether or not the rise has finished.
    successEvent.Invoke();
}

// The colour jumps to `color` and eases back to the gem's own; a flash still running ends
// first, so the colour it returns to is the gem's, not one caught halfway.
void NecklacePuzzle::Flash(Transform* gem, const Color& color, float seconds) {
    Material* material = MaterialOf(gem);
    if (!material) {
        LogOnce(Scene::PathOf(gem->gameObject()) + ": gem has no renderer; it cannot flash");
        return;
    }
    // Completing the old tween, not just stopping it, puts the resting colours back before the
    // next two lines read them.
    TweenManager::Kill(material, true);
    const Color main = material->color;
    const Color emissive = material->GetColor(kEmissive);
    // The tween starts at the flash colour and ends at the resting one. The cubic ease holds the
    // flash: halfway through the time, the colour is only an eighth of the way back.
    MaterialTween::ColorTo(material, main, seconds).From(color).SetEase(Ease::InCubic);
    MaterialTween::ColorTo(material, kEmissive, emissive, seconds)
        .From(color)
        .SetEase(Ease::InCubic);
}

void NecklacePuzzle::Play(const AudioClip& clip) {
    if (thisAudio && clip) thisAudio->PlayOneShot(clip);
}

void NecklacePuzzle::LogOnce(const std::string& line) {
    // The insertion succeeds only for a line not seen before. The whole text is the key, so two
    // gems with the same problem are both reported, once each.
    if (logged.insert(line).second) Log::Info("{}", line);
}

}  // namespace quill
