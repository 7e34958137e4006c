/*
 * Checks how measured frame rates become a new screen size, when that size reaches the Screen, and
 * what the overlay shows. Boot() resets the app, sets the screen size and starts the measuring
 * object; Reload() loads the same scene without a reset, so the sizes and rates kept in static
 * members carry over. Many cases set the rates by hand and call refreshResolution() directly,
 * while others run frames and let the measuring and the timer do their work. Two cases add a
 * GameManager, whose quality setting depends on the measured rate.
 */
#include "CoreTestSupport.h"
#include "core/DynamicResolution.h"
#include "core/GameManager.h"
#include "platform/input/Input.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"

namespace quill::testing {

using namespace platform;

namespace {

// The measuring object with its label under a canvas, fields as the case wants them.
std::string Resolution(const std::string& fields = "") {
    // The extra fields follow directly after "log": false, so they must begin with a comma, as in:
    // , "InvokeRecursively": 2
    return R"({ "name": "Overlay", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [
        { "name": "DynamicResolution", "rect": {}, "components": [ { "type": "Text" },
          { "type": "DynamicResolution", "log": false )" +
           fields + R"( } ] } ] })";
}

const char* kGame =
    R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": 1 } ] },
    { "name": "Stage", "children": [ { "name": "Lighting", "children": [ { "name": "Reflections" } ] } ] },
    { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [
        { "name": "Zero" }, { "name": "One", "children": [ { "name": "Interactions" } ] } ] } ] })";

class DynamicResolutionTest : public GameTest {
protected:
    // A fresh app on a screen of that size with the measuring object started.
    DynamicResolution& Boot(const std::string& fields = "", int width = 2400, int height = 1080) {
        // Clears the static sizes and rates left by an earlier case, which a mere scene load would
        // keep.
        Engine::ResetApp();
        Log::Clear();
        // Must come before the load: the first start takes the screen's size as the original one,
        // which the limits and the starting ratio refer to.
        Screen::SetResolution(width, height);
        fields_ = fields;
        Load(Resolution(fields));
        // A frame of 1/16 second is exact in binary, so sums of frames hit whole seconds without
        // rounding. This first frame also starts the object.
        Frames(1, 0.0625f);
        // Belongs to the scene just loaded; a reference from an earlier Boot() or Reload() must
        // not be used any more.
        return *DynamicResolution::instance;
    }
    // The same scene loaded anew, as F5 or a reset does.
    DynamicResolution& Reload() {
        // Neither the app nor the log is reset, so Resizes() goes on counting over reloads.
        Load(Resolution(fields_));
        Frames(1, 0.0625f);
        return *DynamicResolution::instance;
    }
    static int Resizes() {
        int count = 0;
        // rfind with position 0 asks whether the line starts with the text; the result adds 0 or
        // 1.
        for (const auto& line : Log::Lines()) count += line.rfind("resizing to ", 0) == 0;
        return count;
    }
    std::string fields_;
};

TEST_F(DynamicResolutionTest, EvaluationStepsDownAndUpWithinTheirLimits) {
    struct Case {
        const char* what;
        int width, height;
        bool resized;
        int rate;
        int expectWidth, expectHeight;
    };
    // The first step down keeps 82 %: 2400 becomes 1968, and 1080 becomes 885.6, cut to 885. Later
    // ones keep 92 %: 1968 becomes 1810.56, cut to 1810. The floor is 69 % of the first size,
    // 1656x745, so 1700 stops there instead of at 1564. Going up adds a tenth, 1810 to 1991, and
    // is capped at the first size. Rates from 29 to 48 change nothing.
    const Case cases[] = {
        {"first step down", 2400, 1080, false, 25, 1968, 885},
        {"later steps are smaller", 1968, 885, true, 25, 1810, 814},
        {"not below 69 % of the first size", 1700, 760, true, 10, 1656, 745},
        {"at the floor nothing moves", 1656, 745, true, 10, 1656, 745},
        {"a rate at the lower limit is fine", 1968, 885, true, 29, 1968, 885},
        {"one below it is not", 1968, 885, true, 28, 1810, 814},
        {"no frames counted, no decision", 2400, 1080, false, 0, 2400, 1080},
        {"up by a tenth at the upper limit", 1810, 814, true, 49, 1991, 895},
        {"one below it stays", 1810, 814, true, 48, 1810, 814},
        {"up is capped at the first size", 2300, 1000, true, 60, 2400, 1080},
        {"never up before a first change", 1810, 814, false, 60, 1810, 814},
        {"never above the first size", 2400, 1080, true, 60, 2400, 1080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DynamicResolution& resolution = Boot();
        // Set after Boot(), whose start has already filled in these statics from the screen.
        DynamicResolution::currentwidth = c.width;
        DynamicResolution::currentheight = c.height;
        // This flag picks between the first, larger step down and the later ones, and a step up
        // needs it set.
        DynamicResolution::SetResized(c.resized);
        resolution.currentAvgFps = c.rate;
        resolution.refreshResolution();
        EXPECT_EQ(DynamicResolution::currentwidth, c.expectWidth);
        EXPECT_EQ(DynamicResolution::currentheight, c.expectHeight);
        EXPECT_TRUE(DynamicResolution::resized()) << "an evaluation marks the run as evaluated";
        EXPECT_EQ(Screen::width(), 2400) << "with the defaults a size waits for the next scene";
    }
}

TEST_F(DynamicResolutionTest, TheRateComesFromTheLastSceneTheAverageOrTheLastPeriod) {
    struct Case {
        const char* fields;
        int lastScene, average, current;
        bool down;
    };
    // A last scene rate other than 0 wins over the running average, and 0 means there is none, as
    // in the second row. In the third row the 50 hides two slow readings. With BasedOnSceneAvg off
    // just the current rate counts, whatever the other two say.
    const Case cases[] = {
        {"", 20, 50, 50, true},
        {"", 0, 20, 50, true},
        {"", 50, 20, 20, false},
        {R"(, "BasedOnSceneAvg": false)", 20, 20, 50, false},
        {R"(, "BasedOnSceneAvg": false)", 50, 50, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fields) + " " + std::to_string(c.lastScene));
        DynamicResolution& resolution = Boot(c.fields);
        DynamicResolution::lastSceneAvgFps = c.lastScene;
        resolution.currentAvgFps = c.average;
        resolution.currentFps = c.current;
        resolution.refreshResolution();
        EXPECT_EQ(DynamicResolution::currentwidth, c.down ? 1968 : 2400);
    }
}

TEST_F(DynamicResolutionTest, EachChangeUsesOneOfTheAllowedEvaluations) {
    struct Case {
        int allowed, rate;
        int left;
        bool again;
    };
    // A change uses up one evaluation, and with none left no further one is scheduled. A rate of
    // 35 lies between the limits and 0 means no frames were counted, so both leave the count alone
    // and try again. The -1 stands for no limit and is never counted down.
    const Case cases[] = {
        {1, 25, 0, false}, {2, 25, 1, true}, {1, 35, 1, true}, {-1, 25, -1, true}, {3, 0, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.allowed) + " at " + std::to_string(c.rate));
        DynamicResolution& resolution =
            Boot(R"(, "InvokeRecursively": )" + std::to_string(c.allowed));
        EXPECT_TRUE(resolution.IsInvoking("refreshResolution"));
        // Start has already scheduled an evaluation. It is removed so that the last check sees
        // just what refreshResolution() schedules itself.
        resolution.CancelInvoke();
        resolution.currentAvgFps = c.rate;
        resolution.refreshResolution();
        EXPECT_EQ(resolution.InvokeRecursively, c.left);
        EXPECT_EQ(resolution.IsInvoking("refreshResolution"), c.again);
    }
    // With no evaluation allowed, or with a static resolution, the timer is not even started.
    EXPECT_FALSE(Boot(R"(, "InvokeRecursively": 0)").IsInvoking("refreshResolution"));
    EXPECT_FALSE(Boot(R"(, "StaticResolution": true)").IsInvoking("refreshResolution"));
}

TEST_F(DynamicResolutionTest, EvaluationsComeEveryTwoSecondsOfGameTime) {
    DynamicResolution& resolution = Boot(R"(, "InvokeRecursively": -1)");
    // 31 frames of 1/16 second make 1.9375 seconds after the object's first frame, just short of
    // the two seconds. The two frames that follow bring it to 2.0625.
    Frames(31, 0.0625f);
    EXPECT_FALSE(DynamicResolution::resized()) << "no evaluation before two seconds";
    Frames(2, 0.0625f);
    EXPECT_TRUE(DynamicResolution::resized());
    EXPECT_EQ(DynamicResolution::currentwidth, 1968) << "16 fps is slow";
    // Another two seconds bring the second evaluation, now with the smaller step: 1968 * 0.92, cut
    // to 1810.
    Frames(32, 0.0625f);
    EXPECT_EQ(DynamicResolution::currentwidth, 1810) << "unlimited: on after a change";
    EXPECT_EQ(resolution.InvokeRecursively, -1);
}

TEST_F(DynamicResolutionTest, APendingSizeIsAppliedAtTheNextSceneStartOnlyOnce) {
    DynamicResolution& first = Boot();
    first.currentAvgFps = 25;
    first.refreshResolution();
    EXPECT_EQ(Resizes(), 0);
    // Given a value by hand, so that the 0 expected after the reload shows that the start cleared
    // it.
    DynamicResolution::lastSceneAvgFps = 25;
    Reload();
    EXPECT_TRUE(Logged("resizing to 1968x885"));
    EXPECT_EQ(Screen::width(), 1968);
    EXPECT_EQ(Screen::height(), 885);
    EXPECT_EQ(Screen::refreshRate(), 60);
    EXPECT_EQ(DynamicResolution::lastSceneAvgFps, 0) << "the next scene measures afresh";
    Reload();
    EXPECT_EQ(Resizes(), 1) << "nothing pending, nothing resized";
    EXPECT_EQ(DynamicResolution::originalwidth, 2400) << "the first start's size is kept";

    // Boot() cleared the log, so the count below starts anew: one resize made at once by the
    // evaluation, and none added by the reload.
    DynamicResolution& now = Boot(R"(, "OnlyOnSceneChange": false)");
    now.currentAvgFps = 25;
    now.refreshResolution();
    EXPECT_EQ(Screen::width(), 1968) << "applied at once";
    Reload();
    EXPECT_EQ(Resizes(), 1);
}

TEST_F(DynamicResolutionTest, TheStartingRatioHoldsAcrossReloadsAndIsWhatStepsScaleFrom) {
    // 2400 * 0.75 = 1800 and 1080 * 0.75 = 810.
    Boot(R"(, "StartingRatioOverride": 0.75)");
    EXPECT_TRUE(Logged("resizing to 1800x810"));
    EXPECT_TRUE(DynamicResolution::resized());
    EXPECT_EQ(DynamicResolution::currentwidth, 1800);
    DynamicResolution& reloaded = Reload();
    EXPECT_EQ(Resizes(), 1) << "the ratio is not applied twice, nor undone";
    EXPECT_EQ(Screen::width(), 1800);
    // The ratio counts as a first change, so this is already the smaller step: 1800 * 0.92 = 1656,
    // and 810 * 0.92 = 745.2, cut to 745. That is also the floor, as 69 % of the original 2400 is
    // 1656.
    reloaded.currentAvgFps = 25;
    reloaded.refreshResolution();
    EXPECT_EQ(DynamicResolution::currentwidth, 1656) << "a step down from the size in use";
    EXPECT_EQ(DynamicResolution::currentheight, 745);
    Reload();
    EXPECT_TRUE(Logged("resizing to 1656x745"));
}

TEST_F(DynamicResolutionTest, AStartingRatioThatMakesNoSizeIsLoggedAndLeftAtOne) {
    // No pixels, a negative size, and a size far beyond what an int can hold.
    for (const char* ratio : {"0", "-0.5", "1e30"}) {
        SCOPED_TRACE(ratio);
        Boot(std::string(R"(, "StartingRatioOverride": )") + ratio);
        EXPECT_TRUE(Logged("/Overlay/DynamicResolution: StartingRatioOverride"));
        EXPECT_EQ(Resizes(), 0);
        EXPECT_EQ(Screen::width(), 2400);
    }
}

TEST_F(DynamicResolutionTest, TheOverlayReadsExactly) {
    struct Case {
        const char* fields;
        const char* text;
    };
    // The text must match to the last space. The third case ends in a line of six spaces, because
    // the words about the scene average drop out but their indent stays; the recursive mode has no
    // such line at all. With a starting ratio the original resolution still reads 2400x1080.
    const Case cases[] = {
        {"",
         "52 FPS - 48 Avg FPS\nResolution at next refresh: 2400x1080\nOriginal resolution: "
         "2400x1080\nCurrent res and modifier: 2400x1080 * 1\nMode: only at scene change 1 "
         "times\n      based on scene average"},
        {R"(, "InvokeRecursively": -1, "OnlyOnSceneChange": false, "BasedOnSceneAvg": false)",
         "52 FPS - 48 Avg FPS\nResolution at next refresh: 2400x1080\nOriginal resolution: "
         "2400x1080\nCurrent res and modifier: 2400x1080 * 1\nMode: can change during scene "
         "recursively"},
        {R"(, "StartingRatioOverride": 0.75, "InvokeRecursively": 3, "BasedOnSceneAvg": false)",
         "52 FPS - 48 Avg FPS\nResolution at next refresh: 1800x810\nOriginal resolution: "
         "2400x1080\nCurrent res and modifier: 1800x810 * 1\nMode: only at scene change 3 "
         "times\n      "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        DynamicResolution& resolution = Boot(c.fields);
        resolution.currentFps = 52;
        resolution.currentAvgFps = 48;
        // Called directly and without a frame in between, so no measurement replaces the 52 and
        // 48.
        resolution.updateOverlay();
        EXPECT_EQ(Find("/Overlay/DynamicResolution")->GetComponent<Text>()->text, c.text);
    }
}

TEST_F(DynamicResolutionTest, TheOverlayIsEmptyUntilTurnedOnAndGoesToTheLogWhenAsked) {
    // Resolution() has already written "log": false, so the key appears twice here and the case
    // relies on the later value winning.
    Boot(R"(, "EnableText": false, "log": true)");
    Text* label = Find("/Overlay/DynamicResolution")->GetComponent<Text>();
    Frames(20, 0.0625f);
    EXPECT_EQ(label->text, "");
    EXPECT_FALSE(Logged("Avg FPS"));
    // Held for one frame and released for the next, which makes a single key press.
    Input::SetKey("F2", true);
    Frames(1, 0.0625f);
    Input::SetKey("F2", false);
    Frames(1, 0.0625f);
    EXPECT_NE(label->text.find("FPS - "), std::string::npos);
    EXPECT_TRUE(Logged("Avg FPS"));
    // No frame follows, so hiding the overlay has to empty the label by itself.
    DynamicResolution::instance->ShowOverlay(false);
    EXPECT_EQ(label->text, "");
}

TEST_F(DynamicResolutionTest, RatesAreMeasuredInRealTimeAndAStallIsNotASlowGame) {
    DynamicResolution& resolution = Boot();
    Time::SetTimeScale(0.3f);
    // Three real seconds at 32 frames each. At a scale of 0.3 the game's clock moves on by just
    // 0.9 seconds, so a rate taken from game time would come out more than three times too high.
    Frames(96, 1.0f / 32.0f);
    EXPECT_NEAR(resolution.currentFps, 32, 2);
    Frames(48, 1.0f / 16.0f);
    EXPECT_NEAR(resolution.currentFps, 16, 2);
    // 144 frames in six real seconds, whatever the slow motion made of game time.
    EXPECT_NEAR(resolution.currentAvgFps, 24, 2);

    int lowest = resolution.currentFps;
    Frames(1, 3.0f);
    // The lowest reading is sought after every frame, as a wrong one might last no longer than a
    // single period.
    for (int i = 0; i < 32; ++i) {
        Frames(1, 1.0f / 16.0f);
        lowest = std::min(lowest, resolution.currentFps);
    }
    EXPECT_GE(lowest, 14) << "the stalled frame closes no run of one-frame periods";
    // 144 + 32 frames over 6 + 2 seconds give 22. With the stall counted it would be 177 frames
    // over 11 seconds, about 16, which is outside the tolerance.
    EXPECT_NEAR(resolution.currentAvgFps, 22, 3) << "the stall is left out of the average";
}

TEST_F(DynamicResolutionTest, SwitchedOffItMeasuresNothingAndTheGameIsNotCalledSlow) {
    // Two ways of having no measurement: a scene without the object, and one where it is there but
    // switched off.
    for (const std::string& scene :
         {std::string(kGame),
          std::string(kGame) + "," +
              Resolution(R"(, "DisableResolutionChangesAndEvaluation": true)")}) {
        Engine::ResetApp();
        Log::Clear();
        Load(scene);
        // One above the lowest level, so that a wrong lowering would show.
        QualitySettings::SetQualityLevel(1);
        Frames(40, 0.0625f);
        // Null in the first scene, where there is nothing to check; in the second the instance is
        // set although its object is inactive.
        if (DynamicResolution* resolution = DynamicResolution::instance.get()) {
            EXPECT_FALSE(resolution->gameObject()->activeSelf());
            EXPECT_EQ(resolution->currentFps, 0);
            EXPECT_EQ(resolution->currentAvgFps, 0);
        }
        // Starts the level's own timing, and 2.5 seconds of frames follow. A rate of 0 has to be
        // taken as no reading, not as a slow game.
        GameManager::instance->LevelStart();
        Frames(40, 0.0625f);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
        EXPECT_FALSE(Logged("Quality set to"));
    }
}

TEST_F(DynamicResolutionTest, TheTimerTakesItsReadingsFromTheLiveObject) {
    Engine::ResetApp();
    Load(std::string(kGame) + "," + Resolution());
    QualitySettings::SetQualityLevel(1);
    Frames(1, 0.0625f);
    GameManager::instance->LevelStart();
    // Three seconds at 16 frames each: time for a reading and for the GameManager to act on it.
    Frames(48, 0.0625f);
    EXPECT_EQ(GameManager::instance->fps, DynamicResolution::instance->currentFps);
    EXPECT_TRUE(Logged("Quality set to LOW")) << "16 fps is slow";
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST_F(DynamicResolutionTest, TheInstanceNamesTheLivingObject) {
    DynamicResolution& resolution = Boot();
    EXPECT_EQ(DynamicResolution::instance.get(), &resolution);
    // The reference is dead once the object is gone, so what follows asks the static instance,
    // which must turn empty instead of pointing at the destroyed object.
    platform::Destroy(resolution.gameObject());
    Frames(1);
    EXPECT_FALSE(DynamicResolution::instance);
    Load(Resolution());
    EXPECT_TRUE(DynamicResolution::instance) << "set at creation, before the first frame";
}

}  // namespace
}  // namespace quill::testing
