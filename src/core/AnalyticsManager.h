// Reports the player's way through the levels to the analytics service (level starts and
// completions, the language, hints and frame rate) and the app's activation to the social SDK,
// whose own screens may pause the game.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace quill {

class AnalyticsManager : public platform::Behaviour {
public:
    static inline platform::Ref<AnalyticsManager> instance;

    // "Start" or "Complete" send their rows; any other name sends nothing.
    void AnalyticsLevelEvent(const std::string& eventName);
    void OnLevelStart();
    // The social SDK's word that it has finished initialising.
    static void InitCallback();
    // The social SDK's screens covered (false) or uncovered (true) the game.
    static void OnGameShown(bool shown);

    // Hints taken in the puzzle now played.
    static int HintsUsedPuzzle();
    // The scene-average frame rate as measured now, whatever quality the player chose.
    static int AverageFps();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace quill
