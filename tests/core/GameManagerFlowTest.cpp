/*
 * Loads a small JSON scene, steps frames and checks what the game manager made of it: which level
 * it started, what it logged, what it kept of the save. The save file, log, quality level and time
 * scale are shared state outside the scene, so tests with several rounds reset what they compare
 * before loading again. A save has to be written before Load, because the manager picks its level
 * from it while starting. Frames are stepped by hand at 0.1 s each, which makes the timing checks
 * exact.
 */
#include "CoreTestSupport.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/JsonRecord.h"

namespace quill::testing {

using namespace platform;

namespace {
// A fragment without outer brackets, holding three root objects. Zero and One both start inactive,
// so an active one shows which level was started. One has no Player Start on purpose, since a test
// expects the log line about it. Another test searches for the level field by its exact spelling,
// so its spacing matters.
const char* kGame =
    R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": -1 } ] },
    { "name": "Stage", "children": [ { "name": "Lighting", "children": [ { "name": "Reflections" } ] } ] },
    { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [
        { "name": "Zero", "active": false }, { "name": "One", "active": false, "children": [ { "name": "Interactions" } ] } ] } ] })";
}

using GameManagerFlow = GameTest;

// Empty lists are written as [] rather than left out, and the whole text is compared, so a
// reordered, renamed or added field fails here.
TEST_F(GameManagerFlow, SaveFilesWriteTheirKeysInDeclarationOrder) {
    SaveData data;
    data.level = 3;
    EXPECT_EQ(JsonRecord::Write(data), R"({"level":3,"chats":[],"mediaFiles":[],"notesList":[]})");
}

TEST_F(GameManagerFlow, ALevelOfMinusOneWithoutASaveBecomesLevelOne) {
    Load(kGame);
    Frames(1);
    EXPECT_TRUE(Logged("No save file"));
    EXPECT_EQ(GameManager::instance->level, 1);
    // The level is settled without inventing a save: the save object stays unset.
    EXPECT_FALSE(GameManager::instance->saveData);
    EXPECT_TRUE(Logged("Level 1: /Gameplay/Puzzles/One has no Player Start"));
}

// Separates two kinds of damage. 1e400 does not fit a double, so parsing fails and the whole file
// is set aside. 1e10 parses but exceeds a 32-bit int, so only the level is dropped and mediaFiles
// survives. The thirty-digit number is also read as a double, which is why its message shows
// 1.2345678901234568e+29.
TEST_F(GameManagerFlow, ASaveWithANumberItCannotHoldStartsFreshAndLosesNothingElse) {
    struct Case {
        const char* save;
        const char* line;
        bool keptAside;  // unreadable as a whole, as opposed to one bad field
    };
    const Case cases[] = {
        {R"({"level":1e400,"mediaFiles":["a.png"]})",
         "save.dat is not valid JSON (number overflow parsing '1e400'); kept as save.dat.bad, "
         "starting without a save",
         true},
        {R"({"level":1e10,"mediaFiles":["a.png"]})",
         "save.dat: /: SaveData.level: number out of range: 10000000000.0", false},
        {R"({"level":-1e10,"mediaFiles":["a.png"]})",
         "save.dat: /: SaveData.level: number out of range: -10000000000.0", false},
        {R"({"level":123456789012345678901234567890,"mediaFiles":["a.png"]})",
         "save.dat: /: SaveData.level: number out of range: 1.2345678901234568e+29", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        // Every round must start clean: a log line or .bad file left by the round before would
        // satisfy or spoil the checks below.
        Engine::ResetApp();
        Log::Clear();
        Storage::Delete("save.dat.bad");
        ASSERT_TRUE(Storage::WriteAllText("save.dat", c.save));
        Load(kGame);
        Frames(1);
        EXPECT_TRUE(Logged(c.line));
        EXPECT_EQ(GameManager::instance->level, 1);
        // The fallback level is really started, not just stored as a number.
        EXPECT_TRUE(Find("/Gameplay/Puzzles/One")->activeSelf());
        EXPECT_EQ(Storage::Exists("save.dat.bad"), c.keptAside);
        if (c.keptAside) {
            // The set-aside file holds the same text as the rejected save, so nothing of the
            // player's data is rewritten.
            EXPECT_EQ(Storage::ReadAllText("save.dat.bad"), c.save);
        } else {
            // ASSERT rather than EXPECT, because the next check dereferences the save.
            ASSERT_TRUE(GameManager::instance->saveData);
            EXPECT_EQ(GameManager::instance->saveData->mediaFiles,
                      std::vector<OrderedJson>{OrderedJson("a.png")});
        }
    }
}

// Level numbers count the children of Puzzles from zero, so Zero and One make 0 and 1 valid and 2
// is the first number past the end. The fallback is level 1, not 0. Both a saved level and one set
// in the scene are checked, while a saved 0 is accepted without a message.
TEST_F(GameManagerFlow, ALevelTheContentDoesNotHaveStartsAnExistingOne) {
    struct Case {
        const char* save;
        int sceneLevel;
        int shown;
        // Null when the level exists and no message may appear.
        const char* line;
    };
    const Case cases[] = {
        {R"({"level":9})", -1, 1,
         "Level 9 has no container under Gameplay/Puzzles (2 levels); starting level 1"},
        {R"({"level":2})", -1, 1,
         "Level 2 has no container under Gameplay/Puzzles (2 levels); starting level 1"},
        {R"({"level":-4})", -1, 1,
         "Level -4 has no container under Gameplay/Puzzles (2 levels); starting level 1"},
        {nullptr, 5, 1,
         "Level 5 has no container under Gameplay/Puzzles (2 levels); starting level 1"},
        {R"({"level":0})", -1, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save ? c.save : "no save");
        Engine::ResetApp();
        Log::Clear();
        // The round without a save would otherwise read the one written before it. Removing a file
        // that is not there is no error.
        std::filesystem::remove(GameManager::SavePath());
        if (c.save) Storage::WriteAllText(GameManager::SavePath(), c.save);
        std::string game = kGame;
        // Twelve characters cover the eleven of the field and the blank after it, so a scene level
        // of 5 gives "level": 5} and the JSON stays valid.
        game.replace(game.find("\"level\": -1"), 12, "\"level\": " + std::to_string(c.sceneLevel));
        Load(game);
        Frames(1);
        EXPECT_EQ(GameManager::instance->level, c.shown);
        EXPECT_TRUE(
            Find(c.shown == 0 ? "/Gameplay/Puzzles/Zero" : "/Gameplay/Puzzles/One")->activeSelf());
        // Counting catches a message logged twice, which Logged alone would miss.
        int lines = 0;
        for (const std::string& line : Log::Lines())
            lines += line.find("has no container") != std::string::npos ? 1 : 0;
        EXPECT_EQ(lines, c.line ? 1 : 0);
        if (c.line) {
            EXPECT_TRUE(Logged(c.line));
        }
    }
}

// The readings run in order on one manager, so each starts from the quality the previous one left.
// 39/29 drops it to 0, 20/10 finds it already low, 59/30 is not enough to go back and 59/31 is. An
// average of 30 therefore changes nothing while 31 raises it.
TEST_F(GameManagerFlow, TheTimerSwitchesQualityOnlyOnClearReadings) {
    Load(kGame);
    Frames(1);
    GameManager& game = *GameManager::instance;
    // Starts from the default level so that the first reading causes a real switch.
    QualitySettings::SetQualityLevel(1);
    struct Reading {
        int fps, avg, quality;
        bool reflections;
    };
    const Reading readings[] = {{39, 29, 0, false},
                                {20, 10, 0, false},
                                {59, 30, 0, false},
                                {59, 31, 1, true},
                                {60, 40, 1, true}};
    for (const Reading& r : readings) {
        game.ApplyFrameRateReadings(r.fps, r.avg);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), r.quality) << r.fps << "/" << r.avg;
        EXPECT_EQ(game.reflections, r.reflections) << r.fps << "/" << r.avg;
    }
    // Two of the five readings change the level, and only those may log; repeating a low or high
    // reading stays silent.
    int low = 0, high = 0;
    for (auto& line : Log::Lines()) {
        low += line == "Quality set to LOW";
        high += line == "Quality set to DEFAULT";
    }
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 1);
    // The reflections flag returns to true with the default quality, but the scene object that
    // went inactive is not switched on again.
    EXPECT_FALSE(Find("/Stage/Lighting/Reflections")->activeSelf())
        << "the default switch leaves it off";

    game.options.quality = 1;
    // Worse than the 39/29 that forced low quality above, yet ignored because of the option.
    game.ApplyFrameRateReadings(10, 5);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << "high quality chosen by the player stays";
}

// Three calls give one haptic: the first has the wrong case, the second plays, and the third comes
// after haptics were turned off.
TEST_F(GameManagerFlow, VibrationPlaysOnlyExactPresetNamesWhenHapticsAreOn) {
    Load(kGame);
    GameManager& game = *GameManager::instance;
    game.Vibration("heavy");
    game.Vibration("Heavy");
    game.options.haptics = 0;
    game.Vibration("Heavy");
    EXPECT_EQ(Recorder::Count("haptic"), 1);
}

// After 19 frames 1.9 s have passed and time is still slow; after 21 frames, 2.1 s, it is normal.
// Counted in scaled time, 2 s would need about 67 frames at 0.3.
TEST_F(GameManagerFlow, SlowMotionLastsItsDurationInRealTime) {
    Load(kGame);
    GameManager& game = *GameManager::instance;
    game.SlowMo(2.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    Frames(19);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // A negative duration has no end: the scale is still 0.3 after 10 s.
    game.SlowMo(-1.0f);
    Frames(100);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
}

// Both skies are black and differ only in alpha. With alpha 0 the camera keeps its own colour,
// with alpha 1 black replaces it, so alpha decides and not the colour itself. The level's set is
// activated either way.
TEST_F(GameManagerFlow, ALevelManagerSetsTheSkyOnlyForAColourThatIsNotClear) {
    for (const auto& [sky, expected] : {std::pair{Color(0, 0, 0, 0), Color(0.2f, 0.3f, 0.4f, 1)},
                                        std::pair{Color(0, 0, 0, 1), Color(0, 0, 0, 1)}}) {
        Load(
            R"({ "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera", "backgroundColor": [0.2, 0.3, 0.4, 1] } ] },
                { "name": "Level", "components": [ { "type": "LevelManager", "set": { "ref": "Set" }, "skyColor": [)" +
            std::to_string(sky.r) + "," + std::to_string(sky.g) + "," + std::to_string(sky.b) +
            "," + std::to_string(sky.a) +
            R"(] } ], "children": [ { "name": "Set", "active": false } ] })");
        Frames(1);
        EXPECT_EQ(Camera::main()->backgroundColor, expected);
        EXPECT_TRUE(Find("/Level/Set")->activeSelf());
    }
}

}  // namespace quill::testing
