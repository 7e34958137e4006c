/*
 * Shows the game options, applies the player's changes to them, and runs the code-protected reset
 * entry. Each option handler writes one value through options() and then calls UpdateOptions,
 * which redraws the whole panel from the stored values and saves them. The reset runs on its own
 * path: ToggleReset sets a flag, SetUpResetEntry turns that flag into an enabled or dimmed entry
 * when the app runs, and DoReset checks the typed code, sends the level its event and locks the
 * entry again.
 */
#include "phone/AppSettings.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Puzzle.h"
#include "core/PuzzleManager.h"
#include "phone/AppMessenger.h"
#include "phone/PhoneOS.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTween.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

// Each quoted name is the one its member is registered under, and renaming the C++ member does not
// change it. The flash state and the fallback options are not registered; they exist only at run
// time.
QUILL_TYPE(AppSettings, App) {
    type.Field("container", &AppSettings::container)
        .Field("credits_screen", &AppSettings::credits_screen)
        .Field("reset_screen", &AppSettings::reset_screen)
        .Field("resetPin", &AppSettings::resetPin)
        .Field("pinInput", &AppSettings::pinInput)
        .Field("reset", &AppSettings::reset)
        .Method("UpdateOptions", &AppSettings::UpdateOptions)
        .Method("ToggleMusic", &AppSettings::ToggleMusic)
        .Method("ToggleSound", &AppSettings::ToggleSound)
        .Method("ToggleHaptics", &AppSettings::ToggleHaptics)
        .Method("ToggleSubtitles", &AppSettings::ToggleSubtitles)
        .Method("ToggleQuality", &AppSettings::ToggleQuality)
        .Method("ChangeLanguage", &AppSettings::ChangeLanguage)
        .Method("ToggleCreditsScreen", &AppSettings::ToggleCreditsScreen)
        .Method("ToggleResetScreen", &AppSettings::ToggleResetScreen)
        .Method("ToggleReset", &AppSettings::ToggleReset)
        .Method("DoReset", &AppSettings::DoReset);
}

namespace {

constexpr const char* kResetOn = "Reset and Regret";
constexpr const char* kResetOff = "Reset KestrOS";
constexpr Color kFlashRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kFlashTime = 0.5f;
constexpr float kDisabledAlpha = 0.3f;

// An unset screen is skipped, so callers need no check of their own.
void Hide(const Ref<RectTransform>& screen) {
    if (screen) screen->gameObject()->SetActive(false);
}

void Flip(const Ref<RectTransform>& screen) {
    if (screen) screen->gameObject()->SetActive(!screen->gameObject()->activeSelf());
}

}  // namespace

// Both screens start hidden because the toggles flip whatever state they find; the first press
// then opens a screen.
void AppSettings::Awake() {
    instance = this;
    const std::string path = Scene::PathOf(gameObject());
    if (!container) Log::Info("{}: no container; the options cannot be shown", path);
    if (!pinInput) Log::Info("{}: no pinInput; no reset code can be typed", path);
    Hide(credits_screen);
    Hide(reset_screen);
}

// Taken from the game manager at each use, so that no pointer outlives a scene reload.
GameOptions& AppSettings::options() {
    // Without a game manager, changes go to this object's own copy: the panel still responds, but
    // UpdateOptions has nowhere to save them.
    return GameManager::instance ? GameManager::instance->options : ownOptions_;
}

void AppSettings::RunApp() {
    App::RunApp();
    UpdateOptions();
    SetUpResetEntry();
}

// The path is looked up below container, and a missing container or toggle is passed over. Only
// the value 1 shows as on. A notifying setter could call a Toggle handler, which calls
// UpdateOptions, which would come back here.
void AppSettings::SetToggle(const char* path, int value) {
    Toggle* toggle = container ? container->GetComponentAt<Toggle>(path) : nullptr;
    // Showing a state is not a press: the handlers stay quiet.
    if (toggle) toggle->SetIsOnWithoutNotify(value == 1);
}

void AppSettings::SetText(const char* path, const std::string& text) {
    if (Text* label = container ? container->GetComponentAt<Text>(path) : nullptr)
        label->text = text;
}

// Runs on opening as well as after every change, so merely opening the settings also closes the
// chat view and saves the options. It redraws every option rather than the changed one, which lets
// the handlers share it.
void AppSettings::UpdateOptions() {
    GameOptions& shown = options();
    // The localization manager's current language takes precedence over the stored one, which is
    // shown only when there is no manager.
    SetText("lang/btn-toggle/text", LocalizationManager::instance
                                        ? LocalizationManager::instance->currentLanguage
                                        : shown.lang);
    SetToggle("subs/btn-toggle", shown.subs);
    SetToggle("audio-music/btn-toggle", shown.music);
    SetToggle("audio-sfx/btn-toggle", shown.sound);
    SetToggle("haptics/btn-toggle", shown.haptics);
    // Any quality other than 1 reads as AUTO.
    SetText("quality/btn-toggle/text", shown.quality == 1 ? "HIGH" : "AUTO");
    if (AppMessenger::instance) {
        AppMessenger::instance->CloseChatView();
    } else {
        Log::Info("AppSettings: no messenger; no chat view to close");
    }
    if (GameManager::instance) {
        GameManager::instance->SaveGameOptions();
    } else {
        Log::Info("AppSettings: no game manager; the options are not saved");
    }
}

void AppSettings::ToggleMusic(bool state) {
    // Options are kept as the integers 1 and 0, the form SetToggle compares against.
    options().music = state ? 1 : 0;
    UpdateOptions();
}

void AppSettings::ToggleSound(bool state) {
    options().sound = state ? 1 : 0;
    UpdateOptions();
}

void AppSettings::ToggleHaptics(bool state) {
    options().haptics = state ? 1 : 0;
    UpdateOptions();
}

void AppSettings::ToggleSubtitles(bool state) {
    options().subs = state ? 1 : 0;
    UpdateOptions();
}

void AppSettings::ToggleQuality() {
    options().quality = NextQuality(options().quality);
    UpdateOptions();
}

// Steps through the list and wraps round. With en, de, fr: en gives de, fr gives en, and a
// language not in the list also gives en. An empty list returns the current language unchanged.
std::string AppSettings::NextLanguage(const std::vector<std::string>& languages,
                                      const std::string& current) {
    if (languages.empty()) return current;
    const auto at = std::find(languages.begin(), languages.end(), current);
    // The test for a missing entry has to come first, since at + 1 is not valid when at is already
    // the end.
    if (at == languages.end() || at + 1 == languages.end()) return languages.front();
    return *(at + 1);
}

void AppSettings::ChangeLanguage() {
    LocalizationManager* localization = LocalizationManager::instance.get();
    if (!localization) {
        Log::Info("AppSettings: no localization manager; the language stays");
        return;
    }
    const std::vector<std::string> languages = localization->GetLanguageList();
    if (languages.empty()) {
        Log::Info("AppSettings: the translation table lists no language; the language stays");
        return;
    }
    // With a single language in the list the next one is that same language, and the steps below
    // still run.
    const std::string next = NextLanguage(languages, localization->currentLanguage);
    // The manager switches before UpdateOptions runs, because the label is drawn from the
    // manager's currentLanguage. The choice also goes into the options so that it is saved with
    // them.
    localization->ChangeLanguage(next);
    options().lang = next;
    UpdateOptions();
}

void AppSettings::ToggleCreditsScreen() {
    Flip(credits_screen);
}

void AppSettings::ToggleResetScreen() {
    Flip(reset_screen);
}

// Changes only the flag; the entry keeps its look until SetUpResetEntry reads it on the next run.
void AppSettings::ToggleReset(bool state) {
    reset = state;
}

// Set up only when the app runs: an unlock waits for the next opening.
void AppSettings::SetUpResetEntry() {
    Transform* entry = container ? container->Find("reset") : nullptr;
    if (!entry) {
        Log::Info("AppSettings: the container has no \"reset\" entry");
        return;
    }
    GameObject* object = entry->gameObject();
    // A locked entry is dimmed to 0.3 and stops taking input. The button below is switched as
    // well, so an entry without a CanvasGroup is still locked.
    if (auto* group = object->GetComponent<CanvasGroup>()) {
        group->alpha = reset ? 1.0f : kDisabledAlpha;
        group->interactable = reset;
    }
    if (auto* button = object->GetComponentInChildren<Button>(true)) button->interactable = reset;
    if (Text* label = object->GetComponentInChildren<Text>(true))
        label->text = reset ? kResetOn : kResetOff;
}

void AppSettings::DoReset() {
    const std::string typed = pinInput ? pinInput->text : "";
    // The code must match exactly. A wrong one leaves the reset screen open and the flag set, so
    // the player can try again.
    if (typed != resetPin) {
        FlashWrongPin();
        return;
    }
    Puzzle* puzzle = nullptr;
    if (PuzzleManager* level = PuzzleManager::currentPuzzle.get()) {
        // The level's script sits beside its manager whether or not the scene links them.
        puzzle = level->GetPuzzle() ? level->GetPuzzle() : level->GetComponent<Puzzle>();
    }
    // With no puzzle to take the event, the steps below still run: the screen closes and the entry
    // locks.
    if (puzzle) {
        puzzle->TriggerEvent("ResetEvent");
    } else {
        Log::Info("AppSettings: no level puzzle to take the \"ResetEvent\"");
    }
    Hide(reset_screen);
    // Each unlock is good for one reset. The entry is redrawn as locked the next time the app
    // runs.
    reset = false;
    QuitApp();
    // The phone is left on its home screen, not on an empty apps layer.
    if (PhoneOS::instance) PhoneOS::instance->ShowHomeScreen();
}

// Puts up the wrong-code message and fades it from red back to its own colour.
void AppSettings::FlashWrongPin() {
    Text* message = reset_screen ? reset_screen->GetComponentAt<Text>("text") : nullptr;
    if (!message) {
        Log::Info("AppSettings: the reset screen has no \"text\"");
        return;
    }
    message->text = kWrongPin;
    // A second wrong code during a running flash only sets the text again; the fade carries on and
    // is not restarted.
    if (flash_.IsActive()) return;
    // A flash cut short leaves the colour part red; the next one still ends on the own one.
    if (!messageColor_) messageColor_ = message->color;
    message->color = kFlashRed;
    // The fade ends on the colour remembered from the first flash, not on the label's present one,
    // which has just been set to red.
    flash_ = UiTween::ColorTo(message, *messageColor_, kFlashTime);
}

}  // namespace quill
