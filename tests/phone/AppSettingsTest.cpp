/*
 * Tests the phone's settings app from two sides: its next-language and next-quality rules as plain
 * static functions, and the app itself inside a loaded scene. The scene tests load the apps first,
 * open the settings with RunApp, then press through a widget or the app's own methods. Results are
 * read back from the shared options record, from Preferences and from the texts on screen, so a
 * change has to reach the places a test names. The fixture reaches widgets by their scene paths,
 * which ties the tests to the names in that hierarchy.
 */
#include "PhoneAppsTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "presentation/LocalizationManager.h"

namespace quill::testing {

using namespace platform;

// The last language wraps to the first, and a current one that is not in the list also leads to
// the first. An empty list with EN current still gives EN. Quality swaps 0 and 1, and the values
// outside that pair, 2 and -1, both lead to 1.
TEST(SettingsRules, NextLanguageAndQuality) {
    const std::vector<std::string> three = {"EN", "DE", "FR"};
    const std::tuple<std::vector<std::string>, const char*, const char*> languages[] = {
        {three, "EN", "DE"}, {three, "DE", "FR"},  {three, "FR", "EN"}, {three, "XX", "EN"},
        {three, "", "EN"},   {{"EN"}, "EN", "EN"}, {{}, "EN", "EN"}};
    for (auto& [list, current, next] : languages)
        EXPECT_EQ(AppSettings::NextLanguage(list, current), next) << current;
    const std::pair<int, int> qualities[] = {{0, 1}, {1, 0}, {2, 1}, {-1, 1}};
    for (auto& [from, to] : qualities) EXPECT_EQ(AppSettings::NextQuality(from), to) << from;
}

class Settings : public PhoneApps {
protected:
    // The entry has to exist in the scene, as the result of Find is used at once.
    Transform* Entry(const std::string& path) {
        return Find("/Canvas/Phone/Apps/Settings/container/" + path)->transform();
    }
    Toggle* ToggleAt(const std::string& entry) {
        return Entry(entry + "/btn-toggle")->gameObject()->GetComponent<Toggle>();
    }
    std::string TextAt(const std::string& path) {
        return Entry(path)->gameObject()->GetComponent<Text>()->text;
    }
    Text* ResetMessage() {
        return Find("/Canvas/Phone/Apps/Settings/reset_screen/text")->GetComponent<Text>();
    }
    // Writes the field's text directly and submits nothing, so a test still has to call DoReset
    // afterwards.
    void Type(const std::string& code) {
        Find("/Canvas/Phone/Apps/Settings/reset_screen/pin")->GetComponent<InputField>()->text =
            code;
    }
};

TEST_F(Settings, ShowingTheOptionsSetsTheTogglesWithoutPressingThem) {
    // Stored before LoadApps so that the app finds them when it opens. On and off alternate, so
    // toggles that all stayed at one state could not pass.
    for (auto [key, value] : {std::pair{"music", 0}, {"sound", 1}, {"haptics", 0}, {"subs", 1}})
        Preferences::SetInt(key, value);
    Preferences::SetInt("quality", 1);
    LoadApps();
    settings().RunApp();
    EXPECT_FALSE(ToggleAt("audio-music")->isOn);
    EXPECT_TRUE(ToggleAt("audio-sfx")->isOn);
    EXPECT_FALSE(ToggleAt("haptics")->isOn);
    EXPECT_TRUE(ToggleAt("subs")->isOn);
    EXPECT_EQ(TextAt("quality/btn-toggle/text"), "HIGH");
    EXPECT_EQ(TextAt("lang/btn-toggle/text"), "EN");
    EXPECT_TRUE(Heard().empty()) << "no handler ran";
    EXPECT_TRUE(Logged("AppSettings: no messenger")) << "not skipped quietly";
    EXPECT_FALSE(Find("/Canvas/Phone/Apps/Settings/credits")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/Phone/Apps/Settings/reset_screen")->activeSelf());
}

TEST_F(Settings, EachPressChangesItsOptionAndSavesTheOptions) {
    LoadApps();
    settings().RunApp();
    GameOptions& options = GameManager::instance->options;
    // Compares addresses, not contents: the checks below read through this reference and would
    // miss a change made to a copy.
    ASSERT_EQ(&settings().options(), &options) << "the game manager's own record";
    // Ties each scene entry to its Preferences key and its field in the options. The names differ
    // in places: audio-sfx is stored under "sound".
    const std::tuple<const char*, const char*, int GameOptions::*> toggles[] = {
        {"audio-music", "music", &GameOptions::music},
        {"audio-sfx", "sound", &GameOptions::sound},
        {"haptics", "haptics", &GameOptions::haptics},
        {"subs", "subs", &GameOptions::subs}};
    for (auto& [entry, key, field] : toggles) {
        // Covers both directions of the switch, whatever state the toggle starts in.
        for (bool state : {false, true, false}) {
            ToggleAt(entry)->SetIsOn(state);
            EXPECT_EQ(options.*field, state ? 1 : 0) << entry;
            // The default of -1 tells a key that was never saved from a saved 0.
            EXPECT_EQ(Preferences::GetInt(key, -1), state ? 1 : 0) << entry;
        }
    }
    // A value outside the pair: the first press must bring it to 1, as NextQuality does with 2 and
    // -1, and the following presses alternate.
    options.quality = 7;
    const std::pair<int, const char*> qualities[] = {{1, "HIGH"}, {0, "AUTO"}, {1, "HIGH"}};
    for (auto& [quality, shown] : qualities) {
        settings().ToggleQuality();
        EXPECT_EQ(options.quality, quality);
        EXPECT_EQ(Preferences::GetInt("quality", -1), quality);
        EXPECT_EQ(TextAt("quality/btn-toggle/text"), shown);
    }
}

TEST_F(Settings, TheLanguageButtonCyclesThroughTheTable) {
    LoadApps();
    settings().RunApp();
    // Starting from EN, the second press wraps from DE to EN, so the third gives DE again.
    for (const char* next : {"DE", "EN", "DE"}) {
        settings().ChangeLanguage();
        EXPECT_EQ(LocalizationManager::instance->currentLanguage, next);
        EXPECT_EQ(GameManager::instance->options.lang, next);
        EXPECT_EQ(Preferences::GetString("lang", ""), next);
        EXPECT_EQ(TextAt("lang/btn-toggle/text"), next);
    }
    LocalizationManager::instance->currentLanguage = "FR";
    settings().ChangeLanguage();
    EXPECT_EQ(LocalizationManager::instance->currentLanguage, "EN") << "not listed: the first";
}

TEST_F(Settings, TheResetEntryFollowsTheUnlockAtTheNextOpening) {
    LoadApps();
    settings().RunApp();
    GameObject* entry = Entry("reset")->gameObject();
    // Label, opacity and clickability change together; a locked entry is dimmed to 0.3 and cannot
    // be pressed.
    auto check = [&](bool on, const char* text) {
        EXPECT_EQ(TextAt("reset/label"), text);
        EXPECT_FLOAT_EQ(entry->GetComponent<CanvasGroup>()->alpha, on ? 1.0f : 0.3f);
        EXPECT_EQ(entry->GetComponent<Button>()->interactable, on);
    };
    check(false, "Reset KestrOS");
    // Sets the unlock while the app is open. The entry is brought up to date by the next RunApp,
    // so the locked look is still expected here.
    settings().ToggleReset(true);
    check(false, "Reset KestrOS");
    settings().QuitApp();
    settings().RunApp();
    check(true, "Reset and Regret");
}

TEST_F(Settings, AWrongCodeIsRefusedAndKeptTheRightOneFiresTheEvent) {
    LoadApps();
    settings().ToggleReset(true);
    settings().RunApp();
    settings().ToggleResetScreen();
    // Near misses: empty, a space before or after, a letter in place of a digit, one digit too
    // many and two digits swapped. The comparison is exact and trims nothing.
    for (const char* code : {"", " 2714", "2714 ", "27a4", "27145", "2741"}) {
        Type(code);
        settings().DoReset();
        Frames(6);
        EXPECT_EQ(ResetMessage()->text, AppSettings::kWrongPin) << "'" << code << "'";
        EXPECT_EQ(
            Find("/Canvas/Phone/Apps/Settings/reset_screen/pin")->GetComponent<InputField>()->text,
            code)
            << "the typed code stays";
        EXPECT_TRUE(settings().reset);
        EXPECT_TRUE(settings().isRunning);
    }
    Frames(1);
    EXPECT_TRUE(Heard().empty());

    Type("2714");
    settings().DoReset();
    // Lets 0.8 s pass before the event and the closed app are checked.
    Frames(8, 0.1f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.reset"}));
    // The accepted code also takes back the unlock, so the entry does not stay available.
    EXPECT_FALSE(settings().reset);
    EXPECT_FALSE(settings().isRunning);
    EXPECT_FALSE(Find("/Canvas/Phone/Apps/Settings/reset_screen")->activeSelf());
}

TEST_F(Settings, TwoQuickWrongCodesFlashTheMessageOnce) {
    LoadApps();
    settings().RunApp();
    settings().ToggleResetScreen();
    Type("1111");
    settings().DoReset();
    // Red is set within DoReset itself, before a frame has run.
    EXPECT_EQ(ResetMessage()->color, Color(1, 0, 0, 1));
    Frames(2, 0.1f);
    const Color partway = ResetMessage()->color;
    // After 0.2 s the green part has risen from 0, which shows the fade to white is under way and
    // gives the second refusal something to disturb.
    EXPECT_GT(partway.g, 0.0f);
    settings().DoReset();
    EXPECT_EQ(ResetMessage()->text, AppSettings::kWrongPin);
    EXPECT_EQ(ResetMessage()->color, partway) << "the running flash is not started again";
    // Brings the total to 0.7 s since the first refusal, enough for the one flash to end.
    Frames(5, 0.1f);
    EXPECT_EQ(ResetMessage()->color, Color(1, 1, 1, 1)) << "back to its own colour";
    settings().DoReset();
    EXPECT_EQ(ResetMessage()->color, Color(1, 0, 0, 1)) << "a later one flashes again";
}

}  // namespace quill::testing
