// The phone's settings app: the player's options (music, sound effects, haptics, subtitles,
// quality, language), the credits screen, and the phone reset the story unlocks, which takes
// a code and fires the level's "ResetEvent".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameOptions.h"
#include "phone/App.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"

namespace quill {

class AppSettings : public App {
public:
    static inline platform::Ref<AppSettings> instance;

    platform::Ref<platform::Transform> container;
    platform::Ref<platform::RectTransform> credits_screen;
    platform::Ref<platform::RectTransform> reset_screen;
    std::string resetPin = "0000";
    platform::Ref<platform::InputField> pinInput;
    bool reset = false;

    void RunApp() override;
    void UpdateOptions();
    void ToggleMusic(bool state);
    void ToggleSound(bool state);
    void ToggleHaptics(bool state);
    void ToggleSubtitles(bool state);
    void ToggleQuality();
    void ChangeLanguage();
    void ToggleCreditsScreen();
    void ToggleResetScreen();
    void ToggleReset(bool state);
    void DoReset();

    // The options the app shows and changes: the game manager's own record.
    GameOptions& options();
    // The language after `current`: the first after the last one, and for one not listed.
    static std::string NextLanguage(const std::vector<std::string>& languages,
                                    const std::string& current);
    // Quality after a press of its button: 0 from 1, 1 from anything else.
    static int NextQuality(int quality) { return quality == 1 ? 0 : 1; }

    static constexpr const char* kWrongPin = "WRONG PIN. TRY AGAIN";

protected:
    void Awake() override;

private:
    void SetToggle(const char* path, int value);
    void SetText(const char* path, const std::string& text);
    void SetUpResetEntry();
    void FlashWrongPin();

    GameOptions ownOptions_;  // only without a game manager
    platform::Tween flash_;
    std::optional<platform::Color> messageColor_;  // the message's own colour, taken once
};

}  // namespace quill
