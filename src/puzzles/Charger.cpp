/*
 * Turns wheels of letters on batteries and fires a success event once their joined text equals a
 * fixed message. Start finds the battery container, logs lists too short for the scene, shows the
 * first character of each alphabet and reads the result. After that a click runs through Tap,
 * which spins the wheel and changes its letter at once, and the end of the spin calls UpdateWords,
 * which rereads the batteries and calls Success on a match. A battery's place among its siblings
 * indexes lettersRows and words alike, so scene order and list order must agree.
 */
#include "puzzles/Charger.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_TYPE(Charger, Behaviour) {
    type.Field("interactLayers", &Charger::interactLayers)
        .Field("lettersRows", &Charger::lettersRows)
        .Field("words", &Charger::words)
        .Field("successEvent", &Charger::successEvent)
        .Field("success", &Charger::success)
        .Field("batteriesContainer", &Charger::batteriesContainer)
        .Field("thisAudio", &Charger::thisAudio)
        .Method("UpdateWords", &Charger::UpdateWords)
        .Method("Success", &Charger::Success);
}

namespace {
constexpr float kTapLength = 2.0f;
constexpr float kSpinSeconds = 0.1f;

// The alphabet's characters, each a whole UTF-8 sequence.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (char c : text) {
        // Bytes of the form 10xxxxxx continue a sequence, so they join the character before them:
        // the two bytes C3 A9 give one entry, not two. A continuation byte at the very start has
        // nothing to join and becomes an entry of its own.
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        if (continuation && !characters.empty())
            characters.back() += c;
        else
            characters.emplace_back(1, c);
    }
    return characters;
}
}  // namespace

std::string Charger::NextLetter(const std::string& alphabet, const std::string& shown) {
    const std::vector<std::string> characters = Characters(alphabet);
    if (characters.empty()) return shown;
    size_t next = 0;
    for (size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] != shown) continue;
        // An alphabet should hold each character once, since the search ends at the first match:
        // with "ABAC" the wheel goes A, B, A, B and does not reach C.
        next = i + 1 < characters.size() ? i + 1 : 0;
        break;
    }
    return characters[next];
}

void Charger::Start() {
    thisAudio = GetComponent<AudioSource>();
    batteriesContainer = transform()->Find("batteries");
    if (!batteriesContainer) {
        Log::Info("{}: no child \"batteries\"; the charger stays inert",
                  Scene::PathOf(gameObject()));
        return;
    }
    ReportShortLists();
    ShowFirstLetters();
    // Read after the first letters are in place, so words matches the wheels before any tap; a
    // charger whose first letters already spell the message succeeds here.
    UpdateWords();
}

void Charger::ReportShortLists() const {
    const std::string path = Scene::PathOf(gameObject());
    const int batteries = batteriesContainer->childCount();
    if (static_cast<int>(lettersRows.size()) < batteries)
        Log::Info("{}: lettersRows has {} entries for {} batteries; the others stay as they are",
                  path, lettersRows.size(), batteries);
    if (static_cast<int>(words.size()) < batteries)
        Log::Info("{}: words has {} entries for {} batteries", path, words.size(), batteries);
    for (int b = 0; b < batteries && b < static_cast<int>(lettersRows.size()); ++b) {
        const size_t wheels = TextsOf(b).size();
        if (lettersRows[b].letters.size() < wheels)
            Log::Info("{}: battery {} has {} alphabets for {} wheels; the others stay as they are",
                      path, b, lettersRows[b].letters.size(), wheels);
    }
}

std::vector<TextMesh*> Charger::TextsOf(int bIndex) const {
    if (!batteriesContainer || bIndex < 0 || bIndex >= batteriesContainer->childCount()) return {};
    return batteriesContainer->GetChild(bIndex)->gameObject()->GetComponentsInChildren<TextMesh>(
        true);
}

// Null past the end of the scene's lists; an empty alphabet leaves its wheel as it is.
const std::string* Charger::Alphabet(int bIndex, int rIndex) const {
    if (bIndex < 0 || bIndex >= static_cast<int>(lettersRows.size())) return nullptr;
    const auto& letters = lettersRows[bIndex].letters;
    if (rIndex < 0 || rIndex >= static_cast<int>(letters.size())) return nullptr;
    return letters[rIndex].empty() ? nullptr : &letters[rIndex];
}

void Charger::ShowFirstLetters() {
    for (int b = 0; b < batteriesContainer->childCount(); ++b) {
        const auto texts = TextsOf(b);
        for (size_t i = 0; i < texts.size(); ++i) {
            if (const std::string* alphabet = Alphabet(b, static_cast<int>(i)))
                texts[i]->text = Characters(*alphabet).front();
        }
    }
}

void Charger::Update() {
    if (!batteriesContainer || !PuzzleInput::Open() || !Input::GetMouseButtonDown(0)) return;
    Tap();
}

void Charger::Tap() {
    Camera* camera = Camera::main();
    RaycastHit hit;
    if (!camera || !Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit,
                                     kTapLength, interactLayers))
        return;
    Transform* wheel = hit.transform();
    Transform* letters = wheel ? wheel->parent() : nullptr;
    if (!letters || letters->gameObject()->name != "letters") return;
    Transform* battery = letters->parent();
    // Only this charger's own wheels.
    if (!battery || battery->parent() != batteriesContainer.get()) return;
    // A spinning wheel ignores taps, which gives one letter per spin and lets each relative turn
    // start from a finished one.
    if (TweenManager::IsTweening(wheel)) return;
    // The spin may finish after the charger is gone, so the callback holds a Ref and tests it.
    Ref<Charger> self(this);
    TransformTween::LocalRotate(wheel, {0.0f, -360.0f, 0.0f}, kSpinSeconds,
                                RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::InOutCirc)
        .OnComplete([self] {
            if (self) self->UpdateWords();
        });
    // The wheel's sibling index is used as an index into TextsOf, so the texts must come in wheel
    // order, one per wheel.
    UpdateLetter(battery->GetSiblingIndex(), wheel->GetSiblingIndex());
    if (thisAudio) thisAudio->Play();
}

void Charger::UpdateLetter(int bIndex, int rIndex) {
    const auto texts = TextsOf(bIndex);
    if (rIndex < 0 || rIndex >= static_cast<int>(texts.size())) return;
    const std::string* alphabet = Alphabet(bIndex, rIndex);
    if (!alphabet) return;
    texts[rIndex]->text = NextLetter(*alphabet, texts[rIndex]->text);
}

// The message is read from the batteries themselves, so a short `words` list cannot hide a
// solved charger.
void Charger::UpdateWords() {
    if (!batteriesContainer) return;
    std::string message;
    for (int b = 0; b < batteriesContainer->childCount(); ++b) {
        std::string word;
        for (const TextMesh* text : TextsOf(b)) word += text->text;
        if (b < static_cast<int>(words.size())) words[b] = word;
        message += word;
    }
    // The match is exact, padding included: for example four batteries reading "LINA  ", "IS    ",
    // "STILL " and "HERE  ", 24 characters in all.
    if (message == kSolution) Success();
}

void Charger::Success() {
    if (success) return;
    // Set before the event, so a handler that calls UpdateWords again cannot raise it twice.
    // Wheels still turn afterwards, as Update does not look at this flag.
    success = true;
    successEvent.Invoke();
}

}  // namespace quill
