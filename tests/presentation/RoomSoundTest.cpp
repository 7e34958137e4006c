// Each room's sound: the bundled table gives every level a bed, floor steps and act music
// that load and loop without a seam; the audio manager puts them on when a level starts.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "PresentationTestSupport.h"
#include "core/GameManager.h"
#include "platform/tween/TweenManager.h"
#include "presentation/AudioManager.h"

namespace quill::testing {

using namespace platform;

namespace {

// The path comes from a macro set at build time, so the tests read the content in the source tree
// whatever directory they are run from.
std::filesystem::path ContentFolder() {
    return std::filesystem::path(QUILL_SOURCE_DIR) / "content";
}

// Takes the table of the first AudioManager component found in the scene file. Objects without
// components are passed over, and a scene without that component gives an empty array, which the
// table test then reports as every level having no sound.
nlohmann::json BundledRoomSounds() {
    std::ifstream file(ContentFolder() / "audio_manager.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    for (const auto& object : scene["objects"]) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") == "AudioManager") return component["roomSounds"];
        }
    }
    return nlohmann::json::array();
}

std::set<int> BundledLevels() {
    std::set<int> levels;
    // The whole file name has to match, with exactly two digits: level07.json gives 7, while
    // level7.json and level07.json.bak are left out.
    const std::regex name("level(\\d\\d)\\.json");
    for (const auto& entry : std::filesystem::directory_iterator(ContentFolder() / "levels")) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name)) levels.insert(std::stoi(match[1]));
    }
    return levels;
}

// A loop's last sample must run on into its first as any two neighbours do.
void ExpectLoadedLoop(const std::string& path, float minSeconds, float maxSeconds) {
    const AudioClip clip = AudioClip::Load(path);
    // A fatal assertion inside this helper leaves only the helper. The calling test goes on to its
    // next file, so one clip that does not load does not hide faults in the others.
    ASSERT_TRUE(clip.loaded()) << path;
    EXPECT_EQ(clip.channels(), 1) << path;
    EXPECT_EQ(clip.frequency(), 22050) << path;
    EXPECT_GE(clip.length(), minSeconds) << path;
    EXPECT_LE(clip.length(), maxSeconds) << path;
    const std::vector<float>& data = clip.data();
    // The lines below need at least two samples: front() and back() must exist, and the mean
    // divides by size - 1.
    ASSERT_GT(data.size(), 2u) << path;
    float peak = 0.0f, steps = 0.0f, largest = 0.0f;
    for (std::size_t i = 1; i < data.size(); ++i) {
        peak = std::max(peak, std::abs(data[i]));
        const float step = std::abs(data[i] - data[i - 1]);
        steps += step;
        largest = std::max(largest, step);
    }
    EXPECT_GT(peak, 0.05f) << path << " is all but silent";
    EXPECT_LT(peak, 0.99f) << path << " clips";
    // The seam is judged against the clip's own movement. With a mean step of 0.005 the jump from
    // last sample to first must stay below 0.04. With a mean of 0.001, eight steps would be 0.008,
    // so the floor of 0.02 applies and a quiet clip is not failed for a jump that small.
    const float mean = steps / static_cast<float>(data.size() - 1);
    EXPECT_LT(std::abs(data.front() - data.back()), std::max(8.0f * mean, 0.02f))
        << path << " clicks where it loops";
}

}  // namespace

TEST(RoomSoundTable, EveryLevelHasItsOwnBedTheStepsOfItsFloorAndItsActsMusic) {
    const nlohmann::json table = BundledRoomSounds();
    const std::set<int> levels = BundledLevels();
    ASSERT_FALSE(levels.empty());
    std::set<int> listed;
    std::set<std::string> beds;
    for (const auto& room : table) {
        // An entry without a level becomes -1, which no file name can produce, so the check
        // against the level files fails for it.
        const int level = room.value("level", -1);
        EXPECT_TRUE(listed.insert(level).second) << "level " << level << " is listed twice";
        EXPECT_TRUE(levels.count(level)) << "level " << level << " has no level file";
        const std::string bed = room.value("ambience", "");
        EXPECT_TRUE(beds.insert(bed).second) << bed << " is the bed of two rooms";
        ExpectLoadedLoop(bed, 10.0f, 30.0f);
        ExpectLoadedLoop(room.value("music", ""), 20.0f, 40.0f);
        // This ends the whole test at the first room with fewer than three steps; rooms after it
        // are not checked in that run.
        ASSERT_GE(room["footsteps"].size(), 3u) << "level " << level;
        for (const auto& step : room["footsteps"]) {
            const AudioClip clip = AudioClip::Load(step.get<std::string>());
            EXPECT_TRUE(clip.loaded()) << step;
            EXPECT_GE(clip.length(), 0.2f) << step;
            EXPECT_LE(clip.length(), 0.5f) << step;
        }
    }
    // The loop above finds entries without a level file; this one finds level files without an
    // entry. Together they hold the table and the folder to the same set of levels.
    for (int level : levels)
        EXPECT_TRUE(listed.count(level)) << "level " << level << " has no sound";
}

class RoomSoundTest : public GameTest {
protected:
    // `rooms` is pasted into the scene as JSON text, so it has to be a complete array. The music
    // delay of 2 s is 20 of the fixture's 0.1 s frames, and the frame counts in the tests below
    // depend on it.
    AudioManager& Boot(int level, const std::string& rooms) {
        Load(GameObjects(level) + "," +
             AudioObjects(R"(, "actMusicDelay": 2, "roomSounds": )" + rooms));
        Frames(1);
        return *AudioManager::instance;
    }
    AudioSource& Source(const char* name) {
        return *Find(std::string("/AudioManager/") + name)->GetComponent<AudioSource>();
    }
    // Bed and music both differ between the two levels, so a change of level must show on both
    // sources.
    static constexpr const char* kTwoActs =
        R"([ { "level": 0, "ambience": "audio/room00.ogg", "music": "audio/music_act1.ogg" },
             { "level": 1, "ambience": "audio/room01.ogg", "music": "audio/music_act2.ogg" } ])";
};

TEST_F(RoomSoundTest, EachLevelPlaysItsBedAndANewActBringsItsMusicAfterTheFade) {
    Boot(0, kTwoActs);
    GameManager::instance->LevelStart();
    EXPECT_EQ(Source("Env").clip.path(), "audio/room00.ogg");
    EXPECT_TRUE(Source("Env").isPlaying());
    // The start screen's music fades out first; hiding subtitles does not cancel what follows.
    AudioManager::instance->HideSubtitles();
    // 19 frames are 1.9 s, just short of the 2 s delay, so the start music must still be set. Two
    // more frames pass the delay and the act's music must have replaced it.
    Frames(19);
    EXPECT_EQ(Source("Music").clip.path(), "audio/music_theme.ogg");
    Frames(2);
    EXPECT_EQ(Source("Music").clip.path(), "audio/music_act1.ogg");
    EXPECT_TRUE(Source("Music").isPlaying());
    Frames(40);

    GameManager::instance->NextLevel();
    EXPECT_EQ(Source("Env").clip.path(), "audio/room01.ogg");
    EXPECT_TRUE(Source("Env").isPlaying());
    // The fade is looked up by the source it runs on, and it must exist at once, before another
    // frame is run.
    EXPECT_TRUE(TweenManager::IsTweening(&Source("Music"))) << "the old act's music fades out";
    Frames(21);
    EXPECT_EQ(Source("Music").clip.path(), "audio/music_act2.ogg");
    EXPECT_TRUE(Source("Music").isPlaying());
    // Exactly one start: a track set off again on a later frame would also be playing, but would
    // be counted twice.
    EXPECT_EQ(Recorder::Count("sound", "audio/music_act2.ogg"), 1);
}

TEST_F(RoomSoundTest, ARoomOfTheSameActLeavesItsMusicPlaying) {
    Boot(0, R"([ { "level": 0, "ambience": "audio/room00.ogg", "music": "audio/music_act1.ogg" },
                 { "level": 1, "ambience": "audio/room01.ogg", "music": "audio/music_act1.ogg" } ])");
    GameManager::instance->LevelStart();
    // Six seconds are well past the 2 s delay, both here and after the change of level, so a
    // restart of the music would have happened by the time it is counted.
    Frames(60);
    ASSERT_TRUE(Source("Music").isPlaying());
    GameManager::instance->NextLevel();
    Frames(60);
    EXPECT_TRUE(Source("Music").isPlaying());
    // isPlaying() would be true after a restart as well; the count of one is what shows that the
    // track was left alone.
    EXPECT_EQ(Recorder::Count("sound", "audio/music_act1.ogg"), 1);
}

TEST_F(RoomSoundTest, ALevelMissingFromTheTableIsOneLineAndKeepsTheSoundBefore) {
    Boot(0, R"([ { "level": 0, "ambience": "audio/room00.ogg" } ])");
    GameManager::instance->LevelStart();
    // This moves on to level 1, for which the table has no entry. The bed of level 0 must stay set
    // and keep playing instead of falling silent.
    GameManager::instance->NextLevel();
    EXPECT_TRUE(Logged("AudioManager: roomSounds has no entry for level 1"));
    EXPECT_EQ(Source("Env").clip.path(), "audio/room00.ogg");
    EXPECT_TRUE(Source("Env").isPlaying());
}

}  // namespace quill::testing
