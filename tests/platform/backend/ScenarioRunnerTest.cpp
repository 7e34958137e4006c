/*
 * Runs whole scenarios through ScenarioRunner::Run and checks the exit code and what is written to
 * stderr. The code is 0 when every expectation holds, 1 when one fails and 2 when the scenario
 * cannot be used. Scenarios come from the fixtures folder or are put together from text in a
 * temporary file; both ways end in RunScenarioFile, which leaves the captured output in lastErrors
 * for the assertions.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/headless/ScenarioRunner.h"
#include "platform/engine/Log.h"

namespace quill::platform {
namespace {

const std::string kFixtures = QUILL_TEST_FIXTURES;
// The stderr text of the latest run. The next run overwrites it, so it has to be checked before
// then.
std::string lastErrors;

// Runs one scenario with the fixtures as content, with log echo off for the duration of the run,
// and returns the exit code.
int RunScenarioFile(const std::string& file) {
    HeadlessOptions options;
    options.content = kFixtures;
    Log::SetEcho(false);
    ::testing::internal::CaptureStderr();
    // The run sits between the start and the end of the capture. GoogleTest allows one stderr
    // capture at a time, so the text must be fetched before another run begins.
    const int code = ScenarioRunner::Run(file, options);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    Log::SetEcho(true);
    lastErrors = errors;
    return code;
}

int RunScenario(const std::string& name) {
    return RunScenarioFile(kFixtures + "/scenarios/" + name);
}

// The scenario of these settings and steps, on the runner's fixture scene.
int RunScenarioText(const std::string& settings) {
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("quill-scenario-" + std::to_string(::getpid()) + ".json");
    // The settings are pasted in as further members of the JSON object, so they come without outer
    // braces or a trailing comma. The unnamed stream closes here, before the runner opens the
    // file.
    std::ofstream(file) << R"({ "scene": "scenes/runner.json", )" << settings << " }";
    const int code = RunScenarioFile(file.string());
    std::filesystem::remove(file);
    return code;
}

TEST(ScenarioRunner, EveryStepKindRunsAndPasses) {
    EXPECT_EQ(RunScenario("every_step.json"), 0) << lastErrors;
    // Only expectations are counted, not steps such as pad input, so the number changes when an
    // expectation is added to the fixture.
    EXPECT_NE(lastErrors.find("17 passed, 0 failed"), std::string::npos) << lastErrors;
}

TEST(ScenarioRunner, AFailedExpectationExitsWithOneAndSaysWhichStep) {
    // Steps 1, 2, 3 and 5 are all reported from a single run: a failed expectation does not end
    // the scenario.
    EXPECT_EQ(RunScenario("failing.json"), 1);
    EXPECT_NE(lastErrors.find("FAIL step 1: /Counter Probe.counter is 0, expected 1"),
              std::string::npos)
        << lastErrors;
    EXPECT_NE(lastErrors.find("FAIL step 2: no log line containing"), std::string::npos);
    EXPECT_NE(lastErrors.find("FAIL step 3: /Door has no text"), std::string::npos);
    EXPECT_NE(
        lastErrors.find("FAIL step 5: save.dat is not JSON (number overflow parsing '1e400')"),
        std::string::npos);
    // Takes the last line: the search for a newline starts before the final one. If there is no
    // other, npos + 1 wraps to 0 and the whole text is taken.
    const std::string last = lastErrors.substr(lastErrors.rfind('\n', lastErrors.size() - 2) + 1);
    EXPECT_EQ(last, "1 passed, 4 failed\n");
}

TEST(ScenarioRunner, UnusableInputExitsWithTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"unknown_step.json", "unknown step"},
        {"missing_scene.json", "cannot read the scene file"},
        {"absent.json", "cannot read the scenario"},
        {"pref_without_equals.json", "expectPref needs equals"},
        {"huge_number.json", "not valid JSON: number overflow parsing '1e400'"},
        {"huge_frames.json", "frames: number out of range: 10000000000.0"},
    };
    for (auto& [name, why] : cases) {
        EXPECT_EQ(RunScenario(name), 2) << name;
        EXPECT_NE(lastErrors.find(why), std::string::npos) << name << lastErrors;
        // The summary is printed even for an unusable scenario, with nothing counted.
        EXPECT_NE(lastErrors.find("0 passed, 0 failed"), std::string::npos) << name << lastErrors;
    }
}

TEST(ScenarioRunner, TheScreenAndFilesOfJsonLinesAreChecked) {
    // The raw string leaves \n and \" to the JSON parser, which turns them into line breaks and
    // quotes in the files. The trailing comma lets the steps follow directly.
    const std::string files =
        R"("screen": [800, 600], "setup": { "files": { "a.jsonl": "{\"id\":1,\"n\":2}\n{\"id\":3}\n",
           "bad.jsonl": "{\"id\":1}\nnot json\n" } }, )";
    struct Case {
        const char* steps;
        int code;
        const char* why;
    };
    // An expected object needs only some of a line's members: { "id": 1 } matches the line that
    // also has n. The order and the number of lines must match, so swapped or missing entries
    // fail. A missing file fails even when no lines are expected.
    const Case cases[] = {
        {R"({ "expectScreen": { "size": [800, 600] } })", 0, ""},
        {R"({ "expectScreen": { "size": [600, 800] } })", 1,
         "the screen is 800x600, expected 600x800"},
        {R"({ "expectFile": { "path": "a.jsonl", "jsonLines": [ { "id": 1 }, { "id": 3 } ] } })", 0,
         ""},
        {R"({ "expectFile": { "path": "a.jsonl", "jsonLines": [ { "id": 3 }, { "id": 1 } ] } })", 1,
         "a.jsonl holds"},
        {R"({ "expectFile": { "path": "a.jsonl", "jsonLines": [ { "id": 1 } ] } })", 1,
         "a.jsonl holds"},
        {R"({ "expectFile": { "path": "bad.jsonl", "jsonLines": [ { "id": 1 }, {} ] } })", 1,
         "bad.jsonl: a line is not JSON: not json"},
        {R"({ "expectFile": { "path": "none.jsonl", "jsonLines": [] } })", 1,
         "none.jsonl does not exist"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunScenarioText(files + R"("steps": [ )" + c.steps + " ]"), c.code)
            << c.steps << "\n"
            << lastErrors;
        // An empty reason is found in any text, so for the passing cases the exit code alone
        // decides.
        EXPECT_NE(lastErrors.find(c.why), std::string::npos) << c.steps << "\n" << lastErrors;
    }
}

// A count that does not fit what it counts, or a check without what it compares with: the
// scenario is unusable, never an overflowing conversion or a read of a missing key.
TEST(ScenarioRunner, NumbersThatDoNotFitAndIncompleteChecksAreUnusable) {
    // Each row breaks one rule: a number too large for its type (3000000000 is above 2147483647,
    // the largest 32-bit int), a negative or fractional size, a zero screen width, a size with one
    // number, a file check with nothing to compare, or an object where a list belongs.
    const char* cases[] = {
        R"("steps": [ { "frames": 1e10 } ])",
        R"("steps": [ { "wait": 1e30 } ])",
        R"("steps": [ { "drag": { "from": [0, 0], "to": [1, 1], "seconds": 1e30 } } ])",
        R"("steps": [ { "pointer": "down", "button": 3000000000 } ])",
        R"("steps": [ { "expectFile": { "path": "save.dat", "size": -1.5 } } ])",
        R"("steps": [ { "expectFile": { "path": "save.dat" } } ])",
        R"("steps": [ { "expectRecorded": { "kind": "haptic", "count": 1e20 } } ])",
        R"("seed": 1e20, "steps": [])",
        R"("screen": [1e10, 600], "steps": [])",
        R"("screen": [0, 600], "steps": [])",
        R"("setup": { "prefs": { "music": 3000000000 } }, "steps": [])",
        R"("steps": [ { "expectScreen": { "size": [800] } } ])",
        R"("steps": [ { "expectScreen": { "size": [1e10, 600] } } ])",
        R"("steps": [ { "expectFile": { "path": "a.jsonl", "jsonLines": { "id": 1 } } } ])",
    };
    for (const char* settings : cases) {
        EXPECT_EQ(RunScenarioText(settings), 2) << settings << "\n" << lastErrors;
    }
}

}  // namespace
}  // namespace quill::platform

namespace quill::platform {
namespace {

// Pad steps the runner cannot play as written make the scenario unusable; the rest play.
TEST(ScenarioRunner, PadStepsPlayOrAreUnusable) {
    struct Case {
        const char* steps;
        int code;
        const char* why;
    };
    // The first row also shows the defaults: a button without an action, a stick without a side,
    // and a stick with only x are accepted.
    const Case cases[] = {
        {R"({ "pad": "connect" }, { "pad": "stick", "x": 0.5, "y": -0.5, "seconds": 0.2 },
            { "pad": "button", "button": "a" }, { "pad": "button", "button": "leftShoulder",
              "action": "down" }, { "pad": "button", "button": "leftShoulder", "action": "up" },
            { "pad": "stick", "stick": "right", "x": 1 }, { "pad": "disconnect" })",
         0, "0 passed, 0 failed"},
        {R"({ "pad": "shake" })", 2, "pad is connect, disconnect, stick or button"},
        {R"({ "pad": "button", "button": "z" })", 2, "no pad button z"},
        {R"({ "pad": "button", "button": "a", "action": "tap" })", 2,
         "pad button action is press, down or up"},
        {R"({ "pad": "stick", "stick": "middle" })", 2, "pad stick is left or right"},
        {R"({ "pad": "stick", "x": 0.5, "seconds": 1e30 })", 2, "pad stick lasts too many frames"},
    };
    for (const Case& c : cases) {
        // The brackets are added here, so a row may hold several steps separated by commas. The
        // exit code matters in the first row, because an unusable scenario prints the same summary
        // of 0 passed, 0 failed.
        EXPECT_EQ(RunScenarioText(std::string(R"("steps": [ )") + c.steps + " ]"), c.code)
            << c.steps << "\n"
            << lastErrors;
        EXPECT_NE(lastErrors.find(c.why), std::string::npos) << c.steps << "\n" << lastErrors;
    }
}

}  // namespace
}  // namespace quill::platform
