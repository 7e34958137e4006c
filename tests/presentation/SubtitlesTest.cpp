/*
 * Plays subtitle sets in a booted scene and compares what the subtitle line shows, and when, with
 * an expected timeline. The fixture loads a small table of sets written in the scene itself,
 * advances time in quarter-second frames and records a change only when the shown text differs
 * from the one before. A test starts a set, watches it, may interrupt it with another set, an
 * option or a hide, and then watches on with the clock carried over. Apart from these, line
 * formatting is checked without a scene, and sets are read from content files, good and bad.
 */
#include <fstream>

#include "PresentationTestSupport.h"
#include "platform/services/Content.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/SubtitlesData.h"

namespace quill::testing {

using namespace platform;

namespace {

// The worked example (A at 0.5 s, B at 3.0 s, C at 6.0 s, hidden at 8.0 s), a short set, an
// empty one and one whose first line translates to nothing.
const char* kSets = R"(, "subtitlesData": { "subtitleSets": [
    { "id": "abc", "subtitles": [ { "text": "A", "delay": 0.5, "duration": 2 },
                                  { "text": "B", "delay": 0, "duration": 3 },
                                  { "text": "C", "delay": 1, "duration": 1 } ] },
    { "id": "x", "subtitles": [ { "text": "X", "delay": 0.25, "duration": 0.5 } ] },
    { "id": "empty", "subtitles": [] },
    { "id": "gap", "subtitles": [ { "text": "/no_such_key", "delay": 0, "duration": 1 },
                                  { "text": "after", "delay": 0, "duration": 1 } ] },
    { "id": "abc", "subtitles": [ { "text": "the second abc is never played" } ] },
    { "id": "clue", "forced": true, "subtitles": [ { "text": "the night word", "delay": 0.5, "duration": 2 } ] } ] })";

constexpr float kDt = 0.25f;

}  // namespace

class Subtitles : public GameTest {
protected:
    // What the subtitle line showed, and from when: "" while the panel is hidden.
    struct Change {
        float at;
        std::string shown;
        bool operator==(const Change&) const = default;
        // GoogleTest finds this function by its argument type and uses it to print a readable
        // timeline when a comparison fails.
        friend void PrintTo(const Change& change, std::ostream* out) {
            *out << change.at << " s: \"" << change.shown << "\"";
        }
    };

    // The option is stored before the scene loads, so that it is in place when the manager starts.
    // A test that changes it later sets showSubtitles on the manager instead.
    AudioManager& Boot(bool subtitlesOn = true) {
        Preferences::SetInt("subs", subtitlesOn ? 1 : 0);
        Load(GameObjects() +
             R"(, { "name": "LocalizationManager", "components": [ { "type": "LocalizationManager",
               "localizationFile": "translations.csv", "translationData": [ { "lang": "EN" } ] } ] },)" +
             UiObjects() + "," + AudioObjects(kSets));
        Frames(1, kDt);
        return *AudioManager::instance;
    }
    // A hidden panel and a visible one with empty text both give "", so the timelines do not tell
    // these two apart.
    std::string Shown() {
        GameObject* panel = Find("/UI/Canvas/Subtitles");
        if (!panel->activeSelf()) return "";
        return Find("/UI/Canvas/Subtitles/line")->GetComponent<Text>()->text;
    }
    // Plays `seconds` and adds every change of the line to `changes`, timed from `start`.
    void Watch(float seconds, std::vector<Change>& changes, float start = 0.0f) {
        // Carries on from the last recorded change, so a second call does not record a line again
        // that was already showing when the first call ended.
        std::string last = changes.empty() ? "" : changes.back().shown;
        // Looks once before any frame runs. What the test did between two calls, such as hiding
        // the line, is therefore recorded at exactly `start`.
        if (const std::string now = Shown(); now != last) {
            changes.push_back({start, now});
            last = now;
        }
        // Adding a half rounds to the nearest whole frame: 9 s gives 36 frames, even if the
        // division came out slightly below that.
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            Frames(1, kDt);
            const std::string now = Shown();
            if (now != last) changes.push_back({start + static_cast<float>(i) * kDt, now});
            last = now;
        }
    }
};

// Only the first colon ends the speaker's name, so the one in 2:14 stays in the text. The yellow
// tag holds the name, the colon and a space, and the rest keeps its own leading space, which is
// why two spaces are expected. Grey wraps around the yellow tag, and an empty line gets no tags at
// all.
TEST(SubtitleFormat, ColoursTheSpeakerAndGreysDescribedSounds) {
    struct Case {
        const char* line;
        bool caption, speaker;
        const char* shown;
    };
    const Case cases[] = {
        {"Nurse Hale: It is late", false, true, "<color=yellow>Nurse Hale: </color> It is late"},
        {"Nurse Hale: It is late", false, false, "Nurse Hale: It is late"},
        {"Nurse Hale: It is 2:14.", false, true, "<color=yellow>Nurse Hale: </color> It is 2:14."},
        {"[hiss]", true, true, "<color=#aaaaaa>[hiss]</color>"},
        {"Voice: help", true, true, "<color=#aaaaaa><color=yellow>Voice: </color> help</color>"},
        {"Voice: help", true, false, "<color=#aaaaaa>Voice: help</color>"},
        {"", true, true, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(AudioManager::FormatSubtitle(c.line, c.caption, c.speaker), c.shown) << c.line;
}

TEST_F(Subtitles, EachLineStaysForItsDelayAndDurationAndTheLastIsHidden) {
    AudioManager& audio = Boot();
    audio.LoadSubtitlteSet("abc");
    std::vector<Change> changes;
    Watch(10.0f, changes);
    // The first line waits for its own delay; each line then stands for its delay plus its
    // duration. A comes at 0.5 and stays 0.5 + 2, B comes at 3.0 and stays 0 + 3, C comes at 6.0
    // and stays 1 + 1, which ends at 8.0.
    EXPECT_EQ(changes, (std::vector<Change>{{0.5f, "A"}, {3.0f, "B"}, {6.0f, "C"}, {8.0f, ""}}));
    EXPECT_EQ(audio.currentSubtitleSet.id, "abc");
    // Two sets share this id. The first has three lines and the second one, so the size tells
    // which was taken.
    EXPECT_EQ(audio.currentSubtitleSet.subtitles.size(), 3u) << "the first set of an id";
}

TEST_F(Subtitles, ANewSetCancelsTheStepsOfTheOneBefore) {
    AudioManager& audio = Boot();
    audio.LoadSubtitlteSet("abc");
    std::vector<Change> changes;
    Watch(1.0f, changes);
    audio.LoadSubtitlteSet("x");
    Watch(9.0f, changes, 1.0f);
    // X is loaded at 1.0, appears 0.25 s later and stays 0.25 + 0.5 s. B of the first set would
    // have come at 3.0, and its absence shows that the old steps were cancelled.
    EXPECT_EQ(changes, (std::vector<Change>{{0.5f, "A"}, {1.25f, "X"}, {2.0f, ""}}));
}

TEST_F(Subtitles, AnEmptySetShowsNothingAndEndsTheOneBefore) {
    AudioManager& audio = Boot();
    audio.LoadSubtitlteSet("abc");
    std::vector<Change> changes;
    Watch(1.0f, changes);
    audio.LoadSubtitlteSet("empty");
    Watch(9.0f, changes, 1.0f);
    // The line goes at 1.0 itself, before a frame has run, so loading the empty set hides the
    // panel at once and not through a timed step.
    EXPECT_EQ(changes, (std::vector<Change>{{0.5f, "A"}, {1.0f, ""}}));
    EXPECT_FALSE(audio.IsInvoking());
}

TEST_F(Subtitles, AnUnknownIdLeavesTheSetThatPlays) {
    AudioManager& audio = Boot();
    audio.LoadSubtitlteSet("abc");
    std::vector<Change> changes;
    Watch(1.0f, changes);
    audio.LoadSubtitlteSet("nothing");
    Watch(9.0f, changes, 1.0f);
    // The same timeline as an undisturbed run: the failed lookup must neither hide the line nor
    // restart the timing.
    EXPECT_EQ(changes, (std::vector<Change>{{0.5f, "A"}, {3.0f, "B"}, {6.0f, "C"}, {8.0f, ""}}));
}

TEST_F(Subtitles, WithTheOptionOffNothingStartsButARunningSetGoesOn) {
    AudioManager& audio = Boot(false);
    audio.LoadSubtitlteSet("abc");
    // Nothing may be waiting to run, which is stricter than nothing being visible.
    EXPECT_FALSE(audio.IsInvoking());
    std::vector<Change> changes;
    Watch(9.0f, changes);
    EXPECT_TRUE(changes.empty());

    audio.showSubtitles = true;
    audio.LoadSubtitlteSet("abc");
    Watch(1.0f, changes);
    // Switched off while A is showing. B and C must still come at their times, since the option
    // matters only when a set is loaded.
    audio.showSubtitles = false;
    Watch(9.0f, changes, 1.0f);
    EXPECT_EQ(changes, (std::vector<Change>{{0.5f, "A"}, {3.0f, "B"}, {6.0f, "C"}, {8.0f, ""}}));
}

// A recording whose words are a clue is subtitled whatever the option says: its voice alone
// does not make them out.
TEST_F(Subtitles, AForcedSetShowsWithTheOptionOff) {
    AudioManager& audio = Boot(false);
    audio.LoadSubtitlteSet("clue");
    std::vector<Change> changes;
    Watch(4.0f, changes);
    // Same timing rule: shown after 0.5 s, then kept for 0.5 + 2 s.
    EXPECT_EQ(changes, (std::vector<Change>{{0.5f, "the night word"}, {3.0f, ""}}));
}

TEST_F(Subtitles, HidingCancelsEveryPendingStep) {
    AudioManager& audio = Boot();
    audio.LoadSubtitlteSet("abc");
    std::vector<Change> changes;
    Watch(1.0f, changes);
    audio.HideSubtitles();
    // Watches until 10 s, past the 8 s at which the set would have ended, so a step that was still
    // pending would show up as a change.
    Watch(9.0f, changes, 1.0f);
    EXPECT_EQ(changes, (std::vector<Change>{{0.5f, "A"}, {1.0f, ""}}));
}

// The first line has no translation, so its step at 0.25 s leaves the panel hidden and no change
// is recorded. Its duration still passes before the next line comes at 1.25 s, which then goes at
// 2.25 s.
TEST_F(Subtitles, ALineThatTranslatesToNothingHidesTheLineForItsStep) {
    AudioManager& audio = Boot();
    audio.LoadSubtitlteSet("gap");
    std::vector<Change> changes;
    Watch(3.0f, changes);
    // A wait of 0 s is the next frame, so each step comes one frame later.
    EXPECT_EQ(changes, (std::vector<Change>{{1.0f + kDt, "after"}, {2.0f + kDt, ""}}));
}

TEST_F(Subtitles, TheGamesSetsComeFromTheirContentAsset) {
    // Here the field holds a path where the other tests write the sets inline; both forms must
    // load.
    Load(AudioObjects(R"(, "subtitlesData": "subtitles/subtitles.json")"));
    const SubtitlesData& data = AudioManager::instance->subtitlesData;
    const SubtitlesSet* tape = data.Find("tr01");
    // The fatal checks come first because the lines below dereference the set and index its
    // subtitles.
    ASSERT_NE(tape, nullptr);
    ASSERT_EQ(tape->subtitles.size(), 4u);
    EXPECT_EQ(tape->subtitles[0].text, "/sub_tr01_01");
    EXPECT_TRUE(tape->subtitles[0].closedCaption);
    EXPECT_EQ(tape->subtitles[1].delay, 0.0f);
    EXPECT_EQ(tape->subtitles[1].duration, 3.0f);
    EXPECT_NE(data.Find("tr01-r"), nullptr);
    EXPECT_EQ(nlohmann::json(data), "subtitles/subtitles.json") << "written back as its path";
}

TEST_F(Subtitles, AnUnreadableAssetGivesNoSetsAndSaysWhy) {
    const auto previous = Content::Root();
    // The content root is shared by the whole program and is put back on the last line. Keep the
    // checks in between non-fatal: an ASSERT that failed would return early and leave later tests
    // reading from this folder.
    Content::SetRoot(folder);
    // Two kinds of failure: text the parser refuses, and valid JSON of the wrong shape, whose
    // message also names the place. A number too large for a double, as in huge.json, is refused
    // by the parser and so counts among the first.
    const std::pair<const char*, const char*> files[] = {{"broken.json", "{ \"subtitleSets\": ["},
                                                         {"wrong.json", "{ \"subtitleSets\": 3 }"},
                                                         {"list.json", "[]"},
                                                         {"huge.json", "{ \"x\": 1e400 }"}};
    // The stream is a temporary, so each file is flushed and closed before the next one is written
    // and before anything is loaded.
    for (auto& [name, text] : files) std::ofstream(folder / name) << text;
    const std::pair<const char*, const char*> cases[] = {
        {"missing.json", "SubtitlesData: cannot read missing.json"},
        {"broken.json", "SubtitlesData: broken.json is not valid JSON"},
        {"wrong.json", "wrong.json: /: SubtitlesData.subtitleSets: expected an array"},
        {"list.json", "list.json: /: SubtitlesData: expected an object"},
        {"huge.json", "SubtitlesData: huge.json is not valid JSON"}};
    for (auto& [name, line] : cases) {
        const SubtitlesData data = SubtitlesData::Load(name);
        EXPECT_TRUE(data.subtitleSets.empty()) << name;
        EXPECT_TRUE(Logged(line)) << line;
    }
    Content::SetRoot(previous);
}

}  // namespace quill::testing
