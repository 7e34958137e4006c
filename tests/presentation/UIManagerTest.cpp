/*
 * Boots a scene with the game, localization, UI and audio objects and checks what the player would
 * see on the canvas. A test calls the UI manager, the game or a button, runs a number of 0.1 s
 * frames, and reads back visibility, text, colours and positions. Sounds, opened pages and shares
 * are read from a recorder, and messages from the log. Fades, slides and popups run over time, so
 * the frame counts fall just before or just after an expected end and must be adjusted with the
 * durations they test.
 */
#include "PresentationTestSupport.h"
#include "core/GameManager.h"
#include "core/PuzzleManager.h"
#include "platform/services/Application.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "presentation/AudioManager.h"
#include "presentation/UIManager.h"

namespace quill::testing {

using namespace platform;

class UIManagerTest : public GameTest {
protected:
    // The extra fields are pasted behind existing ones in the game manager's JSON, so they must
    // begin with a comma. Two languages are loaded because the end screen test switches to the
    // second.
    UIManager& Boot(const std::string& gameManagerFields = "") {
        Load(GameObjects(1, gameManagerFields) +
             R"(, { "name": "LocalizationManager", "components": [ { "type": "LocalizationManager",
               "localizationFile": "translations.csv", "translationData": [ { "lang": "EN" }, { "lang": "DE" } ] } ] },)" +
             UiObjects() + "," + AudioObjects());
        Frames(1);
        return *UIManager::instance;
    }
    GameObject* Ui(const std::string& path) { return Find("/UI/Canvas/" + path); }
    // The helpers dereference what they find, so the path must name an object in the test scene
    // that has the component.
    Image& ImageOf(const std::string& path) { return *Ui(path)->GetComponent<Image>(); }
    Text& TextOf(const std::string& path) { return *Ui(path)->GetComponent<Text>(); }
    static void ExpectColor(const Color& color, const Color& expected, const char* what) {
        // The number at the end of a failure message is the channel, 0 to 3, with 3 being alpha.
        // The tolerance absorbs rounding left by a tween.
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(color[i], expected[i], 1e-3f) << what << " " << i;
    }
};

// Later colons belong to the message, so a time such as 2:14:05 survives. Text without a colon is
// all title, and a leading colon gives an empty title.
TEST(AlertText, SplitsAtTheFirstColonOnly) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Battery charged:Your phone has 82 % again.", "Battery charged",
         "Your phone has 82 % again."},
        {"No colon at all", "No colon at all", ""},
        {"Clock:It is 2:14:05 now", "Clock", "It is 2:14:05 now"},
        {":only a message", "", "only a message"},
        {"", "", ""}};
    for (auto& [text, title, msg] : cases) {
        auto [shownTitle, shownMsg] = UIManager::SplitAlert(text);
        EXPECT_EQ(shownTitle, title) << text;
        EXPECT_EQ(shownMsg, msg) << text;
    }
}

TEST_F(UIManagerTest, StartUpHidesTheAlertAndSubtitlesAndShowsStartAndLoading) {
    Boot();
    EXPECT_FALSE(Ui("Alerts")->activeSelf());
    EXPECT_FALSE(Ui("Subtitles")->activeSelf());
    EXPECT_TRUE(Ui("Start")->activeSelf());
    EXPECT_TRUE(Ui("Loading")->activeSelf());
    const std::string engine = Application::engineVersion();
    // The label ends with the last four characters of the engine version, which must therefore be
    // at least four long.
    EXPECT_EQ(TextOf("Start/version_text").text,
              "v" + Application::version() + "/" + engine.substr(engine.size() - 4));
    EXPECT_EQ(Find("/UI/Canvas")->GetComponent<Canvas>()->worldCamera.get(),
              Find("/UI/UI Camera")->GetComponent<Camera>());
    Frames(12);
    EXPECT_FALSE(Ui("Loading")->activeSelf()) << "the level loader faded it out";
}

TEST_F(UIManagerTest, AReadyGameShowsNoStartScreen) {
    Boot(R"(, "gameState": "Ready")");
    EXPECT_FALSE(Ui("Start")->activeSelf());
    // Only the start screen depends on the state; the loading screen is still up one frame after
    // the start.
    EXPECT_TRUE(Ui("Loading")->activeSelf());
}

// Showing and hiding are asked for in the same frame, in both orders, and the fade-out must win
// each time. It is still running after 0.5 s and over after 1.1 s.
TEST_F(UIManagerTest, ShowingTheLoadingScreenNeverStopsAFadeOutOfTheSameFrame) {
    UIManager& ui = Boot();
    for (bool showFirst : {true, false}) {
        // Waits for the fade before it, which in the first round is the level loader's, so that
        // each round begins with the screen hidden.
        Frames(12);
        ASSERT_FALSE(Ui("Loading")->activeSelf());
        ui.Loading(showFirst);
        ui.Loading(!showFirst);
        Frames(5);
        EXPECT_TRUE(Ui("Loading")->activeSelf());
        Frames(6);
        EXPECT_FALSE(Ui("Loading")->activeSelf()) << "shown first: " << showFirst;
    }
    ui.Loading(true);
    Frames(20);
    EXPECT_TRUE(Ui("Loading")->activeSelf());
    // The earlier fades ended at a low alpha, so showing the screen must restore it as well as
    // activate the object.
    EXPECT_EQ(Ui("Loading")->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

TEST_F(UIManagerTest, TheStartButtonStartsTheLevelOnceAndTheScreenFades) {
    Boot();
    Frames(11);
    Tap(Ui("Start/start_btn"));
    EXPECT_TRUE(Logged("Starting puzzle 1: First"));
    EXPECT_FALSE(Ui("Start/start_btn")->GetComponent<Button>()->interactable);
    // Without this the message of the first press would still be found and the next check would
    // fail.
    Log::Clear();
    Tap(Ui("Start/start_btn"));
    EXPECT_FALSE(Logged("Starting puzzle")) << "pressed again while the screen fades";
    EXPECT_TRUE(Ui("Start")->activeSelf());
    Frames(7);
    EXPECT_FALSE(Ui("Start")->activeSelf());
    // Alpha stays at zero once the screen is off, so whatever shows it again has to raise it.
    EXPECT_EQ(Ui("Start")->GetComponent<CanvasGroup>()->alpha, 0.0f);
}

TEST_F(UIManagerTest, ASaveThatCannotBeWrittenKeepsTheLastTellsThePlayerAndIsTriedAgain) {
    Boot();
    GameManager& game = *GameManager::instance;
    game.SavePlayerData();
    const auto last = Storage::ReadAllText("save.dat");
    // Two missing files would compare equal below, so the first save must really exist for that
    // comparison to mean anything.
    ASSERT_TRUE(last);
    EXPECT_FALSE(Ui("Alerts")->activeSelf());

    // Changes the data, so a write that got through would leave a file different from the last
    // one.
    game.level = 2;
    // The fault covers one write only; the save at the end of the test succeeds without anything
    // being reset.
    Storage::Testing::FailNextWrite(Storage::WriteFault::AtWrite, 4, "save.dat");
    game.SavePlayerData();
    // The whole old content must still be there, not a part of the new one.
    EXPECT_EQ(Storage::ReadAllText("save.dat"), last);
    EXPECT_TRUE(Logged("Storage: could not write " + (folder / "save.dat").string() +
                       ": write failed: No space left on device"));
    EXPECT_TRUE(Logged("Progress not saved: save.dat could not be written; the last save is kept"));
    EXPECT_TRUE(Ui("Alerts")->activeSelf());
    EXPECT_EQ(TextOf("Alerts/alert/title").text, "Progress not saved");

    game.SavePlayerData();
    EXPECT_NE(Storage::ReadAllText("save.dat")->find(R"("level":2)"), std::string::npos);
}

TEST_F(UIManagerTest, TheInfoButtonOpensTheContactPage) {
    UIManager& ui = Boot();
    Frames(11);
    Tap(Ui("Start/btn_info"));
    EXPECT_EQ(Recorder::Count("url", ui.contactUrl), 1);
    // The button lies on the start screen, so its tap must not count as a press of start as well.
    EXPECT_FALSE(Logged("Starting puzzle"));
}

TEST_F(UIManagerTest, AnAlertShowsItsTranslatedPartsSlidesInAndSounds) {
    UIManager& ui = Boot();
    // The key is translated first and the result is then split into title and message.
    ui.ShowAlert("/u0100");
    EXPECT_TRUE(Ui("Alerts")->activeSelf());
    EXPECT_EQ(TextOf("Alerts/alert/title").text, "Battery charged");
    EXPECT_EQ(TextOf("Alerts/alert/text").text, "Your phone has 82 % again.");
    EXPECT_EQ(Recorder::Count("sound", "audio/alert.wav"), 1);
    auto* alert = RectTransform::Of(Ui("Alerts/alert")->transform());
    // The alert starts at 50 and slides to its resting place at -30 in at most four frames.
    EXPECT_EQ(alert->anchoredPosition.y, 50.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(alert->anchoredPosition.y, -30.0f);

    ui.ShowAlert("/ui_install");
    EXPECT_EQ(TextOf("Alerts/alert/title").text, "New app");
    // This translation has no colon, so the message must be emptied; otherwise the previous
    // alert's text would stand under the new title.
    EXPECT_EQ(TextOf("Alerts/alert/text").text, "");
    Frames(1);
    // Comes one frame into a slide. The target must be the resting place, not the spot where the
    // alert happened to be, or each interruption would shift it for good.
    ui.ShowAlert("Again", "mid-slide");
    Frames(4);
    EXPECT_FLOAT_EQ(alert->anchoredPosition.y, -30.0f) << "returns to where it rests";
    // Ten seconds pass and the alert is still up: it goes only when it is hidden.
    Frames(100);
    EXPECT_TRUE(Ui("Alerts")->activeSelf());
    ui.HideAlert();
    EXPECT_FALSE(Ui("Alerts")->activeSelf());
}

TEST_F(UIManagerTest, TheSubtitleLineIsReplacedExtendedOrHidden) {
    UIManager& ui = Boot();
    struct Step {
        const char* text;
        bool append, shown;
        const char* line;
    };
    // The steps run in order and build on each other. An empty text hides the panel but leaves the
    // old line in place, even when appending, which is why "old" from the scene and later both
    // joined lines are still there.
    const Step steps[] = {{"", false, false, "old"},
                          {"first", false, true, "first"},
                          {"second", true, true, "first\nsecond"},
                          {"", true, false, "first\nsecond"},
                          {"third", false, true, "third"}};
    for (const Step& step : steps) {
        ui.ToggleSubtitlte(step.text, step.append);
        EXPECT_EQ(Ui("Subtitles")->activeSelf(), step.shown) << step.text;
        EXPECT_EQ(TextOf("Subtitles/line").text, step.line) << step.text;
    }
}

TEST_F(UIManagerTest, ASecondFlashEndsTheFirstAndTheVignetteKeepsItsState) {
    UIManager& ui = Boot();
    Image& vignette = ImageOf("Vignette");
    ui.FlashOverlay({1, 0, 0, 0.5f}, 1.0f, 1);
    EXPECT_TRUE(vignette.gameObject()->activeSelf());
    ExpectColor(vignette.color, {1, 0, 0, 0.5f}, "starts at the flash");
    Frames(3);
    // Interrupts a red flash while the vignette is active and coloured. The state to return to is
    // the one from before the first flash, hidden and white with no alpha, not the one found at
    // this moment.
    ui.FlahOverlay("#00FF00");
    ExpectColor(vignette.color, {0, 1, 0, 1}, "the second flash");
    Frames(8);
    EXPECT_FALSE(vignette.gameObject()->activeSelf()) << "as before the first flash";
    ExpectColor(vignette.color, {1, 1, 1, 0}, "its own colour");

    // The same from the other side: a vignette that was on before the flash must be on after it.
    vignette.gameObject()->SetActive(true);
    // Text that cannot be read as a colour gives opaque black instead of skipping the flash.
    ui.FlahOverlay("no colour");
    ExpectColor(vignette.color, {0, 0, 0, 1}, "text that is no colour");
    Frames(8);
    EXPECT_TRUE(vignette.gameObject()->activeSelf());
}

TEST_F(UIManagerTest, ASolvedPuzzleSoundsAndFlashesGreen) {
    Boot();
    // Solves the puzzle through the game's side, so this also covers the connection from the
    // puzzle to the sound and the flash.
    PuzzleManager::currentPuzzle->PuzzleSolved();
    EXPECT_EQ(Recorder::Count("sound", "audio/solved.wav"), 1);
    EXPECT_TRUE(Ui("Vignette")->activeSelf());
    ExpectColor(ImageOf("Vignette").color, {0.9f, 1, 0.9f, 0.2f}, "solved");
    Frames(8);
    EXPECT_FALSE(Ui("Vignette")->activeSelf());
}

TEST_F(UIManagerTest, FadesWithoutAColourUseWhite) {
    UIManager& ui = Boot();
    Image& overlay = ImageOf("Overlay");
    ui.FadeToWhite(1.0f);
    EXPECT_TRUE(overlay.gameObject()->activeSelf());
    ExpectColor(overlay.color, {1, 1, 1, 0}, "fading in from transparent");
    Frames(11);
    ExpectColor(overlay.color, {1, 1, 1, 1}, "white");

    ui.FadeToBlack(0.5f);
    Frames(6);
    ExpectColor(overlay.color, {0, 0, 0, 1}, "black");
    // No colour is passed, so the overlay jumps from black to white before it fades. It is still
    // active after 1 s and gone by 2.1 s.
    ui.FadeOutOverlay();
    ExpectColor(overlay.color, {1, 1, 1, 1}, "turned white first");
    Frames(10);
    EXPECT_TRUE(overlay.gameObject()->activeSelf());
    Frames(11);
    EXPECT_FALSE(overlay.gameObject()->activeSelf());

    // The overlay is active but cannot be seen; the alpha given is the alpha reached, and zero is
    // not replaced by full.
    ui.FadeOverlay({1, 0, 0, 0}, 1.0f, true);
    Frames(11);
    EXPECT_TRUE(overlay.gameObject()->activeSelf());
    ExpectColor(overlay.color, {1, 0, 0, 0}, "a colour with no alpha stays invisible");
}

TEST_F(UIManagerTest, ABounceIgnoresAnElementThatIsStillMoving) {
    UIManager& ui = Boot();
    Transform* button = Ui("Start/btn_info")->transform();
    ui.BounceUIElement(button);
    Frames(1);
    const float up = button->localScale().x;
    EXPECT_GT(up, 1.0f);
    // Comes one frame into the bounce. Restarted, it would need three more frames; ignored, it is
    // over after the two run below. Ignoring it also keeps a half-grown size from being taken as
    // the size to return to.
    ui.BounceUIElement(button);
    Frames(2);
    EXPECT_FALSE(TweenManager::IsTweening(button)) << "one bounce of 0.3 s, not two";
    EXPECT_FLOAT_EQ(button->localScale().x, 1.0f);
    // A null element must be accepted without effect.
    ui.BounceUIElement(nullptr);
}

TEST_F(UIManagerTest, PopupsAnimateWaitFadeAndGo) {
    UIManager& ui = Boot();
    Transform* canvas = Find("/UI/Canvas")->transform();
    const std::size_t before = canvas->childCount();
    // A zero position means the middle of the canvas, an empty colour the template's colour, and a
    // size of -1 the template's size of 30. The last argument is a delay of 1 s.
    ui.PopupText("Found it", Vector3::zero, {0, 0, 10}, 1.0f, 0.5f, 0, "", -1, 1.0f);
    ASSERT_EQ(canvas->childCount(), before + 1);
    // A new popup is the last child, so its index is the count from before.
    Transform* popup = canvas->GetChild(static_cast<int>(before));
    Text& text = *popup->gameObject()->GetComponent<Text>();
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_EQ(text.text, "Found it");
    EXPECT_EQ(text.fontSize, 30);
    ExpectColor(text.color, {0.5f, 0.5f, 1, 0.8f}, "the template's colour");
    EXPECT_TRUE((popup->position() - canvas->position()).sqrMagnitude() < 1e-6f);
    EXPECT_NEAR(popup->localEulerAngles().z, 10.0f, 1e-3f);
    EXPECT_EQ(popup->localScale(), Vector3::zero) << "waits unseen through its delay";
    // The frames follow the phases: 10 for the delay, 10 to grow, 5 for the pause and 6 for the
    // fade of 0.5 s, with one to spare.
    Frames(10);
    EXPECT_EQ(popup->localScale(), Vector3::zero);
    Frames(10);
    EXPECT_NEAR(popup->localScale().x, 2.0f, 1e-3f) << "grown to the template's scale";
    Frames(5);
    EXPECT_NEAR(text.color.a, 0.8f, 1e-3f) << "holds through its pause";
    Frames(6);
    EXPECT_EQ(canvas->childCount(), before) << "gone after 1 + 1 + 0.5 + 0.5 s";
}

TEST_F(UIManagerTest, PopupsTakeTheirColourSizeAndPlaceAndOddKindsStay) {
    UIManager& ui = Boot();
    Transform* canvas = Find("/UI/Canvas")->transform();
    const std::size_t before = canvas->childCount();
    // This kind rises by 15 while it fades in over 1 s, then pauses, fades out and is removed.
    // Unlike zero, a position that is given is used as a world position.
    ui.PopupText("Up", {100, 200, 0}, Vector3::zero, 1.0f, 0.5f, 1, "#FF0000", 50, 0.0f);
    // A kind without an animation neither moves, fades nor goes; it still stands after 4.1 s.
    ui.PopupText("Stays", {300, 300, 0}, Vector3::zero, 1.0f, 0.0f, 3, "", -1, 0.0f);
    Transform* up = canvas->GetChild(static_cast<int>(before));
    Transform* stays = canvas->GetChild(static_cast<int>(before) + 1);
    Text& upText = *up->gameObject()->GetComponent<Text>();
    EXPECT_EQ(upText.fontSize, 50);
    ExpectColor(upText.color, {1, 0, 0, 0}, "red, transparent at first");
    EXPECT_NEAR(up->position().x, 100.0f, 1e-3f);
    const float startY = up->localPosition().y;
    Frames(11);
    EXPECT_NEAR(up->localPosition().y, startY + 15.0f, 1e-3f);
    EXPECT_NEAR(upText.color.a, 1.0f, 1e-3f);
    Frames(30);
    EXPECT_EQ(canvas->childCount(), before + 1);
    // With the first popup gone, the second moves down to its index. The pointers to the first
    // must not be used from here on.
    EXPECT_EQ(canvas->GetChild(static_cast<int>(before)), stays);
    EXPECT_NEAR(stays->position().y, 300.0f, 1e-3f);
    EXPECT_NEAR(stays->gameObject()->GetComponent<Text>()->color.a, 0.8f, 1e-3f);
}

TEST_F(UIManagerTest, TheEndScreenShowsThePlayTimeAndTheHintsUsed) {
    UIManager& ui = Boot();
    // 3725 s are 1 h, 2 min and 5 s, shown as 01:02'05''.
    GameManager::instance->gameTime = 3725;
    Preferences::SetInt("hintsUsed", 4);
    ui.ShowEndScreen();
    EXPECT_TRUE(Ui("End")->activeSelf());
    EXPECT_EQ(TextOf("End/results_text").text, "You found the truth in 01:02'05''\nHints used: 4");
    ui.ChangeLanguage("DE");
    EXPECT_EQ(Preferences::GetString("lang", ""), "DE");
    // The screen is shown again so that its text is built in the new language. No frame runs
    // between the two calls, so the wait for the credits starts at the same moment for both.
    ui.ShowEndScreen();
    EXPECT_EQ(TextOf("End/results_text").text,
              "Du hast die Wahrheit gefunden nach 01:02'05''\nBenutzte Hinweise: 4");
    // The credits come up by themselves once the results have stood a while.
    EXPECT_FALSE(Ui("End/credits")->activeSelf());
    // Stops half a second before the credits are due, and the ten frames below end half a second
    // after. A delay of 8 s, for example, gives 75 frames and then 85.
    Frames(static_cast<int>(ui.creditsDelay * 10.0f) - 5);  // frames of 0.1 s
    EXPECT_FALSE(Ui("End/credits")->activeSelf());
    Frames(10);
    EXPECT_TRUE(Ui("End/credits")->activeSelf());
    ui.ToggleResetScreen(true);
    EXPECT_TRUE(Ui("Reset")->activeSelf());
    ui.ToggleResetScreen(false);
    EXPECT_FALSE(Ui("Reset")->activeSelf());
}

TEST_F(UIManagerTest, RatingAndSharingGoToTheirServices) {
    UIManager& ui = Boot();
    ui.RateGame();
    ui.Share();
    EXPECT_EQ(Recorder::Count("url", ui.storeUrl), 1);
    // A share is recorded as title, message and address, each on its own line, so all three are
    // compared at once.
    EXPECT_EQ(Recorder::Count("share",
                              "Quillmire\nI completed Quillmire. Are you up to the "
                              "challenge?\n" +
                                  ui.gameUrl),
              1);
}

}  // namespace quill::testing
