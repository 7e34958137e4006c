/*
 * Builds a tape recorder from scene text, presses its three keys through the camera and checks the
 * tape's position, the key poses, the clicks and the subtitles. A press sets the direction and
 * starts or stops the AudioSource, whose time the recorder then copies into tapeTime for as long
 * as the gate is open. Play resumes from tapeTime, reverse starts from a fixed point near the end,
 * and stop goes back to zero. Time advances in frames of 0.05 s, and a press takes two of them,
 * which the expected positions include.
 */
#include "../presentation/PresentationTestSupport.h"
#include "core/EventManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Content.h"
#include "platform/services/Recorder.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "puzzles/TapeRecorder.h"

namespace quill::testing {

using namespace platform;

namespace {

constexpr float kDt = 0.05f;

// The recorder 0.6 units in front of the camera, off the middle of the screen where the
// subtitle line would take the presses; its keys face the camera. The subtitle sets are the
// tape's with short texts that tell the two directions apart.
const char* kSubtitles = R"(, "subtitlesData": { "subtitleSets": [
    { "id": "tr01", "subtitles": [ { "text": "F1", "delay": 0.5, "duration": 2 },
                                   { "text": "F2", "delay": 0, "duration": 3 } ] },
    { "id": "tr01-r", "subtitles": [ { "text": "R1", "delay": 0.3, "duration": 1 },
                                     { "text": "R2", "delay": 0.2, "duration": 1 } ] } ] })";

// The text begins with a comma because it is appended to a list of scene objects. Without keys the
// object is closed at once, so it has neither a Turntable nor the children its references name.
// Recorder::Count further down still means the platform class, since a name before :: is looked up
// without regard to functions.
std::string Recorder(const std::string& clip, bool withKeys = true) {
    // The keys are 0.08 apart and their boxes 0.05 wide, so the gaps of 0.03 keep a press at the
    // middle of one key away from the next.
    const std::string keys = R"(, "children": [ { "name": "Turntable", "children": [
          { "name": "reel", "transform": { "position": [-0.1, 0.05, 0] } },
          { "name": "buttons", "children": [
            { "name": "button-play", "transform": { "position": [-0.08, 0, 0], "rotation": [-90, 0, 0] },
              "components": [ { "type": "BoxCollider", "size": [0.05, 0.05, 0.05] } ] },
            { "name": "button-reverse play", "transform": { "position": [0, 0, 0], "rotation": [-90, 0, 0] },
              "components": [ { "type": "BoxCollider", "size": [0.05, 0.05, 0.05] } ] },
            { "name": "button-stop", "transform": { "position": [0.08, 0, 0], "rotation": [-90, 0, 0] },
              "components": [ { "type": "BoxCollider", "size": [0.05, 0.05, 0.05] } ] } ] } ] },
        { "name": "Tape", "components": [ { "type": "AudioSource", "clip": ")" +
                             clip + R"(" } ] },
        { "name": "Keys", "components": [ { "type": "AudioSource" } ] },
        { "name": "LED", "active": false } ] })";
    return R"(, { "name": "EventManager", "components": [ { "type": "EventManager" } ] },
      { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera", "nearClipPlane": 0.05 } ] },
      { "name": "Recorder", "transform": { "position": [0.25, -0.1, 0.6] },
        "components": [ { "type": "TapeRecorder", "tapeAudio": { "ref": "Tape", "component": "AudioSource" },
          "buttonAudio": { "ref": "Keys", "component": "AudioSource" }, "led": { "ref": "LED" },
          "buttonDown": "audio/tone.wav", "buttonUp": "audio/tone.ogg",
          "motors": [ { "ref": "Turntable/reel" } ] } ])" +
           (withKeys ? keys : " }");
}

}  // namespace

class TapeRecorderTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        previousRoot = Content::Root();
        Content::SetRoot(QUILL_TEST_FIXTURES);
        Screen::SetResolution(800, 600);
    }
    // The gate is a static flag that outlives the scene, so it is shut again for the next test.
    void TearDown() override {
        Input::Reset();
        Screen::Reset();
        EventManager::inInteraction = false;
        Content::SetRoot(previousRoot);
        GameTest::TearDown();
    }
    void Boot(const std::string& clip = "audio/tape12.wav", bool withKeys = true) {
        // Subtitles are switched on here, as several tests read the line on the screen.
        Preferences::SetInt("subs", 1);
        Load(GameObjects() + "," + UiObjects() + "," + AudioObjects(kSubtitles) +
             Recorder(clip, withKeys));
        // The first frame has to run before the start screen is hidden and the gate opened; the
        // tests then begin with a recorder that has started.
        Frames(1, kDt);
        // Past the start screen, which would take the presses.
        Find("/UI/Canvas/Start")->SetActive(false);
        EventManager::inInteraction = true;
    }
    TapeRecorder& tape() { return *Find("/Recorder")->GetComponent<TapeRecorder>(); }
    AudioSource& source() { return *Find("/Recorder/Tape")->GetComponent<AudioSource>(); }
    Transform* Key(const std::string& name) {
        return Find("/Recorder/Turntable/buttons/button-" + name)->transform();
    }
    // A released key stands at -90 degrees about x and a pressed one at -85. DeltaAngle is used
    // because the same pose may be read as 275.
    bool Down(const std::string& name) {
        return std::abs(Mathf::DeltaAngle(Key(name)->localEulerAngles().x, -85.0f)) < 0.01f;
    }
    // Two frames, 0.1 s, pass in a press: one with the button down and one with it up. The tape
    // already runs in both, so callers add 0.1 s to their expected times.
    void Press(const std::string& name) {
        auto* camera = Find("/Main Camera")->GetComponent<Camera>();
        const Vector3 at = camera->WorldToScreenPoint(Key(name)->position());
        Input::SetPointer({at.x, at.y});
        Input::SetButton(0, true);
        Frames(1, kDt);
        Input::SetButton(0, false);
        Frames(1, kDt);
    }
    // The half rounds to the nearest frame, so that a quotient just below a whole number, such as
    // 13.999 for 0.7 s, still gives 14 frames.
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }
    // A hidden subtitle object counts as no text, whatever its line still holds.
    std::string Shown() {
        if (!Find("/UI/Canvas/Subtitles")->activeSelf()) return "";
        return Find("/UI/Canvas/Subtitles/line")->GetComponent<Text>()->text;
    }
    std::filesystem::path previousRoot;
};

TEST_F(TapeRecorderTest, EachKeySetsItsPoseDirectionStartAndSubtitles) {
    struct Step {
        const char* key;
        const char* down;  // the keys down afterwards
        int playDir;
        bool playing;
        float position;        // just after the press
        const char* subtitle;  // shown 0.6 s later
    };
    Boot();
    // Play starts from tapeTime, so setting it is enough to place the tape. The steps share this
    // one recorder and each begins where the step before left it.
    tape().tapeTime = 4.0f;
    const Step steps[] = {
        {"play", "play", 1, true, 4.0f, "F1"},
        {"reverse play", "reverse play", -1, true, TapeRecorder::kReverseStart, "R1"},
        {"reverse play", "reverse play", -1, true, TapeRecorder::kReverseStart, "R1"},
        {"stop", "stop", -1, false, 0.0f, ""},
        {"play", "play", 1, true, 0.0f, "F1"},
    };
    int clicks = 0;
    for (const Step& s : steps) {
        const float before = source().time();
        Press(s.key);
        clicks += 1;
        EXPECT_EQ(tape().playDir, s.playDir) << s.key;
        EXPECT_EQ(tape().isPlaying, s.playing) << s.key;
        // Two frames have passed since the press: the tape has run 0.1 s either way.
        const float ran = s.playing ? 2 * kDt * static_cast<float>(s.playDir) : 0.0f;
        EXPECT_NEAR(source().time(), s.position + ran, 0.02f) << s.key << " from " << before;
        // A stopped source is compared with itself, so the pitch is left open after stop.
        EXPECT_FLOAT_EQ(source().pitch, s.playing ? static_cast<float>(s.playDir) : source().pitch);
        for (const char* key : {"play", "reverse play", "stop"})
            EXPECT_EQ(Down(key), std::string(key) == s.down) << s.key << ": " << key;
        EXPECT_EQ(tape().lastButtonPressed.get(), Key(s.key));
        // Together with the press 0.7 s have passed, which is beyond the delays of F1, 0.5 s, and
        // R1, 0.3 s.
        Wait(0.6f);
        EXPECT_NE(Shown().find(s.subtitle), std::string::npos) << s.key << ": " << Shown();
        // Finding an empty string succeeds in any text, so the step that expects no subtitle needs
        // this exact comparison.
        if (!*s.subtitle) {
            EXPECT_EQ(Shown(), "");
        }
    }
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), clicks) << "a click down per press";
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.ogg"), 3)
        << "a click up when another key was down: play->reverse, reverse->stop, stop->play";
}

TEST_F(TapeRecorderTest, PlayRunsOutForwardsKeepsTheEndAndEndsAgainAtOnce) {
    Boot();
    tape().tapeTime = 11.5f;
    Press("play");
    // With the press the tape has had 0.8 s from 11.5, enough to run past the end of the clip.
    Wait(0.7f);
    EXPECT_FALSE(tape().isPlaying);
    EXPECT_FALSE(Down("play")) << "the key pops up";
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.ogg"), 1);
    // Running out does not rewind: the position stays at the end, which is why the next play is
    // over almost at once.
    EXPECT_GT(tape().tapeTime, 11.9f);
    EXPECT_EQ(Shown(), "");
    Press("play");
    Frames(2, kDt);
    EXPECT_FALSE(tape().isPlaying) << "from the very end it is over almost at once";
    // Stop is what takes the tape back to zero, even when it has already run out.
    Press("stop");
    EXPECT_EQ(tape().tapeTime, 0.0f);
    Press("play");
    Wait(1.0f);
    EXPECT_TRUE(tape().isPlaying);
    EXPECT_NEAR(tape().tapeTime, 1.1f, 0.08f) << "from the beginning after stop";
}

TEST_F(TapeRecorderTest, ReverseRunsBackToTheStartAndEndsLikeTheEnd) {
    Boot();
    Press("reverse play");
    // 5 s and the 0.1 s of the press make the 5.1 s, or 102 frames, used in both checks below.
    Wait(5.0f);
    EXPECT_NEAR(tape().tapeTime, TapeRecorder::kReverseStart - 5.1f, 0.08f);
    // Turned on each of the 102 frames since the press.
    const float reel = Find("/Recorder/Turntable/reel")->transform()->eulerAngles().y;
    // 45 degrees a second for 5.1 s is -229.5 degrees, which may be read as 130.5; DeltaAngle
    // treats the two as equal.
    EXPECT_NEAR(Mathf::DeltaAngle(-45.0f * 102 * kDt, reel), 0.0f, 0.5f)
        << "45 degrees a second, backwards";
    Wait(6.0f);
    EXPECT_FALSE(tape().isPlaying);
    EXPECT_FALSE(Down("reverse play"));
    // The last position is tracked once a frame, so it may stop up to about one frame of 0.05 s
    // short of zero.
    EXPECT_LT(tape().tapeTime, 0.06f);
    Press("play");
    EXPECT_TRUE(tape().isPlaying) << "forward resumes where reverse left the tape";
    EXPECT_LT(source().time(), 0.2f);
}

TEST_F(TapeRecorderTest, ReverseStartsAtTheClipsEndWhenTheClipIsShorter) {
    Boot("audio/tone.wav");  // 0.25 s
    // The start is limited to the length of the clip, as kReverseStart would lie beyond the end of
    // this one.
    EXPECT_FLOAT_EQ(tape().ReverseStart(), 0.25f);
    Press("reverse play");
    EXPECT_TRUE(Down("reverse play"));
    // 0.4 s with the press, more than the 0.25 s that the clip lasts backwards.
    Wait(0.3f);
    EXPECT_FALSE(tape().isPlaying);
}

// The play key pops up, reverse starts from its fixed point, and no line of the forward set
// appears once the reverse set has begun: its lines come in time.
TEST_F(TapeRecorderTest, ReverseWhilePlayingReplacesTheForwardSubtitles) {
    Boot();
    Press("play");
    // 2.1 s after the press F1 is still up and F2 is yet to come, since F1 takes 0.5 s of delay
    // and 2 s of showing. The reverse key therefore has a pending forward line to cancel.
    Wait(2.0f);
    ASSERT_NE(Shown().find("F1"), std::string::npos);
    Press("reverse play");
    EXPECT_FALSE(Down("play"));
    std::vector<std::pair<int, std::string>> changes;
    std::string last = Shown();
    // 200 frames are 10 s, long enough for a forgotten forward line to appear. Only changes are
    // kept, each with its frame, so that both the order and the timing can be checked.
    for (int frame = 1; frame <= 200; ++frame) {
        Frames(1, kDt);
        if (Shown() == last) continue;
        last = Shown();
        changes.emplace_back(frame, last);
        EXPECT_EQ(last.find("F"), std::string::npos) << "frame " << frame << ": " << last;
    }
    // R1 at 0.3 s after the press, R2 at 0.3 + 0.3 + 1 s, hidden 1.2 s later: the press took
    // one of these frames of 0.05 s already.
    ASSERT_GE(changes.size(), 3u);
    EXPECT_NEAR(changes[0].first, 5, 1);
    EXPECT_NE(changes[0].second.find("R1"), std::string::npos);
    EXPECT_NEAR(changes[1].first, 31, 1);
    EXPECT_NE(changes[1].second.find("R2"), std::string::npos);
    EXPECT_EQ(changes[2].second, "");
}

TEST_F(TapeRecorderTest, OutsideTheInteractionOrCameraNothingRunsButTheSound) {
    Boot();
    EventManager::inInteraction = false;
    Press("play");
    EXPECT_FALSE(tape().isPlaying);
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), 0);

    EventManager::inInteraction = true;
    // Switching the camera off and on again with no frame in between must leave the keys working.
    Find("/Main Camera")->GetComponent<Camera>()->SetEnabled(false);
    Find("/Main Camera")->GetComponent<Camera>()->SetEnabled(true);
    Press("play");
    ASSERT_TRUE(tape().isPlaying);
    Wait(1.0f);
    const float tracked = tape().tapeTime;
    const float reel = Find("/Recorder/Turntable/reel")->transform()->eulerAngles().y;
    EventManager::inInteraction = false;  // the player left; the sound goes on
    // With the gate shut the recorder neither reads the source nor turns the reel, while the
    // source plays on by itself.
    Wait(1.0f);
    EXPECT_EQ(tape().tapeTime, tracked);
    EXPECT_EQ(Find("/Recorder/Turntable/reel")->transform()->eulerAngles().y, reel);
    EXPECT_TRUE(source().isPlaying());
    EXPECT_NEAR(source().time(), tracked + 1.0f, 0.06f);
    EventManager::inInteraction = true;
    // A single frame makes up the whole second, because tapeTime is copied from the source and not
    // added up frame by frame.
    Frames(1, kDt);
    // Tracked in the update, before the frame moves the sound on.
    EXPECT_NEAR(tape().tapeTime, source().time(), kDt + 0.01f);
}

TEST_F(TapeRecorderTest, TurnOnShowsTheLight) {
    Boot();
    // The light is inactive in the scene text, so TurnOn has to make the difference.
    EXPECT_FALSE(Find("/Recorder/LED")->activeSelf());
    tape().TurnOn();
    EXPECT_TRUE(tape().isOn);
    EXPECT_TRUE(Find("/Recorder/LED")->activeSelf());
}

TEST_F(TapeRecorderTest, MissingKeysOrSourcesAreLoggedWithThePathAndSkipped) {
    Boot("audio/tape12.wav", false);
    EXPECT_TRUE(Logged("/Recorder: TapeRecorder has no child \"Turntable/buttons\""));
    // A few frames without any keys, which the update has to get through.
    Frames(3, kDt);
    EXPECT_FALSE(tape().isPlaying);

    Engine::ResetApp();
    // A recorder with one key and no audio sources. Press cannot be used on it, as its paths lead
    // to /Recorder, so the pointer is aimed by hand at the key's place 0.6 in front of the camera.
    Load(R"({ "name": "EventManager", "components": [ { "type": "EventManager" } ] },
         { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
         { "name": "Bare", "components": [ { "type": "TapeRecorder" } ], "children": [
           { "name": "Turntable", "children": [ { "name": "buttons", "children": [
             { "name": "button-play", "transform": { "position": [0, 0, 0.6] },
               "components": [ { "type": "BoxCollider", "size": [0.05, 0.05, 0.05] } ] } ] } ] } ] })");
    Frames(1, kDt);
    EXPECT_TRUE(Logged("/Bare: TapeRecorder has no tapeAudio"));
    EXPECT_TRUE(Logged("/Bare: TapeRecorder has no buttonAudio"));
    EventManager::inInteraction = true;
    auto* camera = Find("/Main Camera")->GetComponent<Camera>();
    const Vector3 at = camera->WorldToScreenPoint({0.0f, 0.0f, 0.6f});
    Input::SetPointer({at.x, at.y});
    Input::SetButton(0, true);
    Frames(1, kDt);
    Input::SetButton(0, false);
    Frames(2, kDt);
    auto* bare = Find("/Bare")->GetComponent<TapeRecorder>();
    EXPECT_FALSE(bare->isPlaying) << "nothing to play: over at once";
    // The press is still handled and remembered, although there is no sound to play or to click
    // with.
    EXPECT_EQ(bare->lastButtonPressed.get(),
              Find("/Bare/Turntable/buttons/button-play")->transform());
}

}  // namespace quill::testing
