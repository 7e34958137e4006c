/*
 * Sets up the social SDK and the analytics client, and turns level events into analytics events.
 * Awake subscribes to the GameManager's level start, which arrives as a "Start" event; other
 * events come in by name through AnalyticsLevelEvent. The SDK's callbacks work without an
 * instance, so the time scale saved while the game is covered lives outside the class.
 */
#include "core/AnalyticsManager.h"

#include <optional>

#include "core/DynamicResolution.h"
#include "core/GameManager.h"
#include "phone/AppHints.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/Application.h"
#include "platform/services/SocialSdk.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

namespace {

// The time scale the game had when the social SDK's screens covered it; none while shown.
std::optional<float>& timeScaleBeforeHide() {
    // Lives in a function so that it is constructed on first use, and it keeps its value across
    // scene changes.
    static std::optional<float> scale;
    return scale;
}

// Registers the hook during static initialisation, so a time scale saved before an app reset is
// not restored after it.
[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { timeScaleBeforeHide().reset(); });
    return true;
}();

// Level 7 gives "Puzzle_7", the prefix shared by a level's progression, hint and frame rate
// events.
std::string PuzzleId(int level) {
    return "Puzzle_" + std::to_string(level);
}

}  // namespace

QUILL_TYPE(AnalyticsManager, Behaviour) {
    type.Method("AnalyticsLevelEvent", &AnalyticsManager::AnalyticsLevelEvent)
        .Method("OnLevelStart", &AnalyticsManager::OnLevelStart);
}

void AnalyticsManager::Awake() {
    instance = this;
    // The SDK outlives the scene: its callbacks hold nothing of it.
    if (SocialSdk::IsInitialized()) {
        // The SDK is already running when a later scene creates another manager, so it only needs
        // activating.
        SocialSdk::ActivateApp();
    } else {
        SocialSdk::Initialize(&AnalyticsManager::InitCallback, &AnalyticsManager::OnGameShown);
    }
    if (GameManager::instance)
        GameManager::instance->onLevelStart.Subscribe(this, &AnalyticsManager::OnLevelStart);
    else
        Log::Write("AnalyticsManager: no GameManager to report level starts from");
}

void AnalyticsManager::OnDestroy() {
    if (GameManager::instance) GameManager::instance->onLevelStart.Unsubscribe(this);
    // Clears the pointer only if it is still this object, since a newer manager's Awake may
    // already have replaced it.
    if (instance.get() == this) instance = nullptr;
}

void AnalyticsManager::Start() {
    if (Application::platform() == "iOS") {
        // On iOS the client starts only once the tracking request is answered; the answer itself
        // is not looked at, so a refusal starts it too.
        AnalyticsClient::RequestTrackingAuthorization(
            [](TrackingAuthorization) { AnalyticsClient::Initialize(); });
        return;
    }
    AnalyticsClient::Initialize();
}

void AnalyticsManager::InitCallback() {
    if (SocialSdk::IsInitialized()) {
        SocialSdk::ActivateApp();
    } else {
        Log::Write("Failed to initialize the social SDK");
    }
}

void AnalyticsManager::OnGameShown(bool shown) {
    std::optional<float>& before = timeScaleBeforeHide();
    if (!shown) {
        // Covered twice in a row: the scale to come back to is still the first one.
        if (!before) before = Time::timeScale();
        // Hiding at scale 1 saves 1 and sets 0. A second hide keeps the saved 1 instead of storing
        // 0, which would leave the game frozen once shown.
        Time::SetTimeScale(0.0f);
        return;
    }
    // Shown without an earlier hide: the current time scale is left as it is.
    if (!before) return;
    Time::SetTimeScale(*before);
    before.reset();
}

// No hints app in the scene (a bare test scene): no hint was used.
int AnalyticsManager::HintsUsedPuzzle() {
    return AppHints::instance ? AppHints::instance->hintsUsedPuzzle : 0;
}

// Prefers the dynamic resolution's average and falls back to the GameManager's, or to 0 when
// neither exists.
int AnalyticsManager::AverageFps() {
    if (const DynamicResolution* resolution = DynamicResolution::instance.get())
        return resolution->currentAvgFps;
    return GameManager::instance ? GameManager::instance->avgFps : 0;
}

void AnalyticsManager::OnLevelStart() {
    AnalyticsLevelEvent("Start");
}

// Only "Start" and "Complete" send anything; other names pass through silently, as does a call
// with no GameManager.
void AnalyticsManager::AnalyticsLevelEvent(const std::string& eventName) {
    const GameManager* game = GameManager::instance.get();
    if (!game) return;
    const int level = game->level;
    const int gameTime = game->gameTime;
    const int hints = HintsUsedPuzzle();
    const std::string id = PuzzleId(level);
    if (eventName == "Start") {
        AnalyticsClient::ProgressionEvent(ProgressionStatus::Start, id, gameTime);
        // The localization manager's current language takes precedence over the one stored in the
        // options.
        const std::string language = LocalizationManager::instance
                                         ? LocalizationManager::instance->currentLanguage
                                         : game->options.lang;
        AnalyticsClient::DesignEvent("Options:Language:" + language);
    } else if (eventName == "Complete") {
        AnalyticsClient::ProgressionEvent(ProgressionStatus::Complete, id, gameTime);
        // Hints and frame rate go out as separate design events with the puzzle id in front, such
        // as "Puzzle_7:HintsUsed".
        AnalyticsClient::DesignEvent(id + ":HintsUsed", static_cast<float>(hints));
        AnalyticsClient::DesignEvent(id + ":FPS", static_cast<float>(AverageFps()));
    }
}

}  // namespace quill
