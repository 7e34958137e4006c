/*
 * Hands out the current level's hints by walking currentHintIndex through translation keys until a
 * key translates to nothing. OnLevelStart resets the walk, and RequestHint moves it on, appends
 * the text and saves the total count. Hints containing the marker text are passed over, and an
 * index of -1 means the level has no more to give.
 */
#include "phone/AppHints.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Preferences.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AppHints, App) {
    type.Field("hintsText", &AppHints::hintsText)
        .Field("defaultText", &AppHints::defaultText)
        .Field("hintsUsedPuzzle", &AppHints::hintsUsedPuzzle)
        .Field("hintsUsedTotal", &AppHints::hintsUsedTotal)
        .Property<int>("currentHintIndex", &AppHints::CurrentHintIndex, nullptr, true)
        .Method("OnLevelStart", &AppHints::OnLevelStart)
        .Method("RequestHint", &AppHints::RequestHint);
}

std::string AppHints::HintKey(int level, int index) {
    return fmt::format("/h{:02}{:02}", level, index);
}

void AppHints::Awake() {
    instance = this;
    // A stored value that is not a whole number reads as none used.
    hintsUsedTotal = Preferences::GetInt("hintsUsed", 0);
    if (!hintsText)
        Log::Info("{}: no hintsText; hints cannot be shown", Scene::PathOf(gameObject()));
    if (GameManager::instance)
        GameManager::instance->onLevelStart.Subscribe(this, &AppHints::OnLevelStart);
}

void AppHints::OnDestroy() {
    if (GameManager::instance) GameManager::instance->onLevelStart.Unsubscribe(this);
}

void AppHints::RunApp() {
    App::RunApp();
}

int AppHints::Level() {
    return GameManager::instance ? GameManager::instance->level : 0;
}

void AppHints::OnLevelStart() {
    hintsUsedPuzzle = 0;
    currentHintIndex = 0;
    if (hintsText) hintsText->text = LocalizationManager::Translate(defaultText);
}

int AppHints::HintIndexFrom(int level, int index) {
    // With level 0, indices 2 and 3 would form "/h0002" and "/h0003", the keys of kNoMoreHints and
    // kMarker, so both move on to 4.
    if (level == 0 && (index == 2 || index == 3)) return 4;
    return index;
}

// An empty marker would be found in every hint and skip them all: it marks nothing.
std::string AppHints::Marker() const {
    std::string marker = LocalizationManager::Translate(kMarker);
    if (marker.empty() && !markerMissingLogged_) {
        markerMissingLogged_ = true;
        Log::Info("AppHints: {} translates to nothing; no hint is skipped", kMarker);
    }
    return marker;
}

void AppHints::Append(const std::string& line) {
    if (hintsText) hintsText->text += line;
}

void AppHints::RequestHint() {
    // Once the closing line has been shown, further requests do nothing until OnLevelStart sets
    // the index back to 0.
    if (currentHintIndex < 0) return;
    const int level = Level();
    const std::string marker = Marker();
    while (true) {
        currentHintIndex = HintIndexFrom(level, currentHintIndex);
        const std::string hint = LocalizationManager::Translate(HintKey(level, currentHintIndex));
        if (hint.empty()) {
            Append("<i>" + LocalizationManager::Translate(kNoMoreHints) + "</i>\n");
            currentHintIndex = -1;
            return;
        }
        // The default text goes with the first hint.
        if (currentHintIndex == 0 && hintsText) hintsText->text.clear();
        // A skipped hint uses up its index but is not counted as used: with index 1 marked, the
        // player sees "Hint 1" and then "Hint 3".
        if (!marker.empty() && hint.find(marker) != std::string::npos) {
            ++currentHintIndex;
            continue;
        }
        Append(fmt::format("<b>Hint {}:</b> {}\n", currentHintIndex + 1, hint));
        ++hintsUsedPuzzle;
        ++hintsUsedTotal;
        ++currentHintIndex;
        // Kept at once: hints taken on a level the player quits are not given back.
        Preferences::SetInt("hintsUsed", hintsUsedTotal);
        return;
    }
}

}  // namespace quill
