/*
 * Plays key presses, calls, rings and waiting times on the calls app and compares the display, the
 * lock, the recorded sounds and the events sent out. Play turns short strings into calls on the
 * app, so one table row describes a whole timeline. CallProbe sits beside the PuzzleManager and
 * writes to the shared Heard list, which makes the order of events and display changes testable.
 * Table tests run SetUp again for each row, to start from a fresh scene and empty records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "core/PuzzleManager.h"
#include "phone/apps/AppCalls.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Content.h"
#include "platform/services/Preferences.h"
#include "platform/services/Recorder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace quill::testing {

// Stands for the level's puzzle and for what a number's call sets off: writes down what it
// hears together with the dial pad's display at that moment.
class CallProbe : public platform::Behaviour {
public:
    void TriggerEvent(const std::string& name) { Note("event " + name); }
    void Dialled(const std::string& what) { Note(what); }

private:
    // The display is part of the entry to show what had already changed: "first [5551234]" means
    // that the number's own event ran before the calling text appeared. Without an app or its text
    // the brackets stay empty.
    void Note(const std::string& what) {
        const std::string shown = AppCalls::instance && AppCalls::instance->phoneText
                                      ? AppCalls::instance->phoneText->text
                                      : "";
        Heard().push_back(what + " [" + shown + "]");
    }
};

// The scene refers to CallProbe and Dialled by name, so these strings must match the ones in its
// JSON.
QUILL_TYPE(CallProbe, platform::Behaviour) {
    type.Method("TriggerEvent", &CallProbe::TriggerEvent).Method("Dialled", &CallProbe::Dialled);
}

namespace {

using namespace platform;

// 5551234 stands in two entries, so a test can see which one answers; 12 is too short to dial.
// Busy tone and ring use different files because the tests count sounds by file name.
const char* kCallsScene = R"(
    { "name": "AudioManager", "components": [ { "type": "AudioManager", "sfxSource": { "ref": "SFX", "component": "AudioSource" } } ],
      "children": [ { "name": "SFX", "components": [ { "type": "AudioSource" } ] } ] },
    { "name": "Level", "components": [ { "type": "PuzzleManager" }, { "type": "CallProbe" } ] },
    { "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Calls", "rect": {}, "components": [ { "type": "AudioSource" },
          { "type": "AppCalls", "appName": "Calls", "phoneText": { "ref": "content/display", "component": "Text" },
            "buttonSound": "audio/key_click.wav", "callBusySound": "audio/error.wav",
            "phoneCallEvents": [
              { "phoneNumber": "5551234", "callEvent": [ { "target": { "ref": "/Level" }, "component": "CallProbe", "method": "Dialled", "arg": "first" } ] },
              { "phoneNumber": "5551234", "callEvent": [ { "target": { "ref": "/Level" }, "component": "CallProbe", "method": "Dialled", "arg": "second" } ] },
              { "phoneNumber": "12" } ],
            "ringSound": "audio/code_wrong.wav",
            "incomingCalls": [
              { "phoneNumber": "Anna", "callEvent": [ { "target": { "ref": "/Level" }, "component": "CallProbe", "method": "Dialled", "arg": "anna" } ] } ] } ],
        "children": [ { "name": "content", "rect": {}, "components": [ { "type": "CanvasGroup" } ], "children": [
          { "name": "display", "rect": {}, "components": [ { "type": "Text" } ] },
          { "name": "call_btn", "rect": {}, "components": [ { "type": "Button" } ] } ] } ] } ] })";

class CallsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load(kCallsScene);
        Frames(1);
        calls = AppCalls::instance.get();
        ASSERT_NE(calls, nullptr);
        // The puzzle is set by hand, and the records are cleared last so that nothing from loading
        // the scene is counted.
        PuzzleManager::currentPuzzle = Find("/Level")->GetComponent<PuzzleManager>();
        Recorder::Clear();
        Heard().clear();
    }
    // Digits press their keys; "call", "open", "close", "ring:CALLER" and "wait:S" (seconds of
    // game time) do what they say.
    void Play(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            if (step == "call") {
                calls->Call();
            } else if (step == "open") {
                calls->RunApp();
            } else if (step == "close") {
                calls->QuitApp();
            } else if (step.rfind("ring:", 0) == 0) {
                calls->Ring(step.substr(5));
            } else if (step.rfind("wait:", 0) == 0) {
                // Ten frames make a second. Adding 0.5 before the cast rounds to the nearest
                // frame, so 3.1 gives 31 frames even if the float product falls just under 31.
                Frames(static_cast<int>(std::stof(step.substr(5)) * 10.0f + 0.5f));
            } else {
                for (char digit : step) calls->ButtonPress(digit - '0');
            }
        }
    }
    std::string Display() const { return calls->phoneText->text; }
    AppCalls* calls = nullptr;
};

// The rows sit on both sides of each limit: two and three digits, twelve and thirteen. A letter or
// a plus sign rules a number out even when its length fits.
TEST(CallsNumbers, OnlyThreeToTwelveDigitsCanBeDialled) {
    const std::pair<const char*, bool> cases[] = {{"", false},
                                                  {"12", false},
                                                  {"123", true},
                                                  {"123456789012", true},
                                                  {"1234567890123", false},
                                                  {"12a4", false},
                                                  {"+4930", false}};
    for (auto& [number, dialable] : cases)
        EXPECT_EQ(AppCalls::Dialable(number), dialable) << number;
}

// The entry 12 is reported while SetUp brings the scene up, before a key is pressed. Entering a
// number twice draws no such message.
TEST_F(CallsTest, ANumberThatCanNeverConnectIsLoggedAtCreation) {
    EXPECT_TRUE(Logged("/Canvas/Calls: phone number \"12\" is not 3 to 12 digits"));
    EXPECT_FALSE(Logged("\"5551234\""));
}

// The fixture's scene has no localization manager, so the first two checks see the built-in words.
TEST_F(CallsTest, StatusTextsAreTranslatedOrElseThePlainWords) {
    EXPECT_EQ(AppCalls::CallingText(), "<color=green>CALLING</color>");
    EXPECT_EQ(AppCalls::NoSignalText(), "<color=red>NO SIGNAL</color>");
    const auto load = [&](const char* file) {
        Load(
            std::string(
                R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": 1 } ] },
            { "name": "LocalizationManager", "components": [ { "type": "LocalizationManager",
              "localizationFile": ")") +
            file + R"(", "translationData": [ { "lang": "EN" }, { "lang": "DE" } ] } ] })");
        Frames(1);
    };
    // Stored before the load, so that the new manager finds German chosen when it starts.
    Preferences::SetString("lang", "DE");
    load("translations.csv");
    EXPECT_EQ(AppCalls::CallingText(), "<color=green>VERBINDE</color>");
    EXPECT_EQ(AppCalls::NoSignalText(), "<color=red>KEIN NETZ</color>");
    // A table without the keys.
    const std::filesystem::path content = Content::Root();
    // The content root is global, so it points to the fixtures only while their table is read and
    // is put back before the check. That table lacks the keys, so the built-in words return
    // although German is still chosen.
    Content::SetRoot(QUILL_TEST_FIXTURES);
    load("translations_test.csv");
    Content::SetRoot(content);
    EXPECT_EQ(AppCalls::CallingText(), "<color=green>CALLING</color>");
}

// The pitch starts at 0.8 and rises by 0.05 per digit, so 5 gives 0.8 + 5 * 0.05 = 1.05. Values
// outside 0 to 9 leave the display as it was.
TEST_F(CallsTest, KeysClickHigherFromZeroToNine) {
    const std::pair<int, float> cases[] = {{0, 0.8f}, {1, 0.85f}, {5, 1.05f}, {9, 1.25f}};
    auto* audio = calls->GetComponent<AudioSource>();
    for (auto& [digit, pitch] : cases) {
        calls->ButtonPress(digit);
        EXPECT_NEAR(audio->pitch, pitch, 1e-5f) << digit;
    }
    EXPECT_EQ(Display(), "0159");
    EXPECT_EQ(Recorder::Count("sound", "audio/key_click.wav"), 4);
    calls->ButtonPress(10);
    calls->ButtonPress(-1);
    EXPECT_EQ(Display(), "0159");
}

struct CallCase {
    const char* what;
    std::vector<std::string> steps;
    std::string display;
    bool locked;
    int busyTones;
    std::vector<std::string> heard;
};

TEST_F(CallsTest, PressesAndCallsOverTime) {
    const std::string noSignal = AppCalls::NoSignalText(), calling = AppCalls::CallingText();
    const std::vector<CallCase> cases = {
        {"digits add up", {"123"}, "123", false, 0, {}},
        {"the 13th digit is refused", {"1234567890123"}, "123456789012", false, 0, {}},
        {"two digits do not call", {"12", "call"}, "12", false, 0, {}},
        {"a wrong number", {"999", "call"}, noSignal, true, 1, {}},
        {"keys refused while it says so", {"999", "call", "wait:2.5", "5"}, noSignal, true, 1, {}},
        {"cleared after three seconds", {"999", "call", "wait:3.1"}, "", false, 1, {}},
        {"dialling again after the reset", {"999", "call", "wait:3.1", "42"}, "42", false, 1, {}},
        {"reopened: empty at once, keys still refused",
         {"999", "call", "open", "5"},
         "",
         true,
         1,
         {}},
        {"the reset runs while the app is closed",
         {"999", "call", "close", "wait:3.1", "open", "5"},
         "5",
         false,
         1,
         {}},
        {"call pressed during the busy message",
         {"999", "call", "wait:1", "call", "wait:2.2", "78", "wait:1.3"},
         "78",
         false,
         1,
         {}},
        {"the first entry of a number connects",
         {"5551234", "call"},
         calling,
         true,
         0,
         {"first [5551234]", "event CallEvent [" + calling + "]"}},
        {"connected for good",
         {"5551234", "call", "wait:5", "open", "1", "call"},
         "",
         true,
         0,
         {"first [5551234]", "event CallEvent [" + calling + "]"}},
    };
    for (const CallCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Play(c.steps);
        EXPECT_EQ(Display(), c.display);
        EXPECT_EQ(calls->lockNumpad, c.locked);
        EXPECT_EQ(Recorder::Count("sound", "audio/error.wav"), c.busyTones);
        // Order counts here: a connected number's own event sees the dialled digits, then
        // CallEvent finds the calling text already on the display.
        EXPECT_EQ(Heard(), c.heard);
    }
}

TEST_F(CallsTest, AConnectedPadStopsReacting) {
    Play({"5551234", "call"});
    EXPECT_FALSE(Find("/Canvas/Calls/content")->GetComponent<CanvasGroup>()->interactable);
    EXPECT_FALSE(Find("/Canvas/Calls/content/call_btn")->GetComponent<Button>()->interactable);
}

struct RingCase {
    const char* what;
    std::vector<std::string> steps;
    std::string display;
    bool waiting;  // a caller still waits to be answered
    int rings;
    std::vector<std::string> heard;
};

// A waiting caller takes over the display: digits are ignored, and the call key answers instead of
// dialling. Answering ends the ringing; left alone, the phone rings kRings times and falls silent,
// but the caller can still be answered. The busy row waits 3.5 s to get past the three-second
// reset, which must not clear the caller's name, and hears two rings meanwhile.
TEST_F(CallsTest, IncomingCallsRingUntilAnswered) {
    const std::string anna = AppCalls::IncomingText("Anna"), calling = AppCalls::CallingText();
    const std::vector<std::string> answered = {"anna [" + anna + "]",
                                               "event CallEvent [" + calling + "]"};
    const std::vector<RingCase> cases = {
        {"the caller on the display at once", {"open", "ring:Anna"}, anna, true, 1, {}},
        {"and when the app is opened later", {"ring:Anna", "open"}, anna, true, 1, {}},
        {"digits do not dial over it",
         {"open", "ring:Anna", "42", "call"},
         calling,
         false,
         1,
         answered},
        {"the call key answers", {"open", "ring:Anna", "call"}, calling, false, 1, answered},
        {"an answered call rings no more",
         {"open", "ring:Anna", "call", "wait:12"},
         calling,
         false,
         1,
         answered},
        {"rung out, it still waits",
         {"ring:Anna", "wait:40", "open"},
         anna,
         true,
         AppCalls::kRings,
         {}},
        {"answered after ringing out",
         {"ring:Anna", "wait:40", "open", "call"},
         calling,
         false,
         AppCalls::kRings,
         answered},
        {"a busy number's reset does not wipe the caller",
         {"open", "999", "call", "ring:Anna", "wait:3.5"},
         anna,
         true,
         2,
         {}},
        {"after a connected call the pad answers again",
         {"open", "5551234", "call", "ring:Anna", "call"},
         calling,
         false,
         1,
         {"first [5551234]", "event CallEvent [" + AppCalls::CallingText() + "]",
          "anna [" + anna + "]", "event CallEvent [" + calling + "]"}},
        {"nobody of that name: no ring", {"open", "ring:Bert"}, "", false, 0, {}},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Play(c.steps);
        EXPECT_EQ(Display(), c.display);
        // The waiting caller and the notification mark go together: opening the app clears
        // neither, answering clears both.
        EXPECT_EQ(!calls->incomingCall.empty(), c.waiting);
        EXPECT_EQ(calls->notification, c.waiting);
        EXPECT_EQ(Recorder::Count("sound", "audio/code_wrong.wav"), c.rings);
        EXPECT_EQ(Heard(), c.heard);
    }
}

// Connecting switches off both the key group and the call button, so a ring has to switch both on
// again, or the caller could not be answered from the screen. Answering then turns the group off
// once more.
TEST_F(CallsTest, ARingFreesAPadThatAnEarlierCallSwitchedOff) {
    Play({"5551234", "call", "ring:Anna"});
    EXPECT_TRUE(Find("/Canvas/Calls/content")->GetComponent<CanvasGroup>()->interactable);
    EXPECT_TRUE(Find("/Canvas/Calls/content/call_btn")->GetComponent<Button>()->interactable);
    Play({"call"});
    EXPECT_FALSE(Find("/Canvas/Calls/content")->GetComponent<CanvasGroup>()->interactable);
    Play({"ring:Bert"});
    EXPECT_TRUE(Logged("/Canvas/Calls: no incoming call from \"Bert\"; the phone does not ring"));
}

// Just the puzzle's CallEvent depends on currentPuzzle. With none set, the number's own event
// still runs and the display still changes, so Heard holds one entry instead of two.
TEST_F(CallsTest, WithoutACurrentPuzzleTheCallStillConnects) {
    PuzzleManager::currentPuzzle = nullptr;
    Play({"5551234", "call"});
    EXPECT_EQ(Display(), AppCalls::CallingText());
    EXPECT_EQ(Heard(), std::vector<std::string>{"first [5551234]"});
}

}  // namespace
}  // namespace quill::testing
