/*
 * Checks the game's sound from the stored options down to the audio sources, then the timed
 * AudioEvent component, and last the sound files themselves. Manager tests boot a scene with a
 * game manager and an audio manager, act through one of the two, and read the result from the
 * mixer, the sources, the recorder or the log. Frames last 0.1 s, so the frame counts stand for
 * seconds; checks on fades and delays sit a frame or more to either side of the moment, which
 * keeps rounding from deciding them.
 */
#include <algorithm>
#include <cmath>

#include "PresentationTestSupport.h"
#include "core/GameManager.h"
#include "platform/audio/AudioMixer.h"
#include "presentation/AudioEvent.h"
#include "presentation/AudioManager.h"

namespace quill::testing {

using namespace platform;

class AudioManagerTest : public GameTest {
protected:
    // Loads both managers and runs one frame, so the returned manager has started. Preferences
    // that should count at start-up must be set before this call.
    AudioManager& Boot(const std::string& managerFields = "") {
        Load(GameObjects() + "," + AudioObjects(managerFields));
        Frames(1);
        return *AudioManager::instance;
    }
    // Looked up afresh on each call, so it stays right after a test loads a second scene.
    AudioSource& Music() { return *Find("/AudioManager/Music")->GetComponent<AudioSource>(); }
};

TEST_F(AudioManagerTest, OptionsSetTheMixerInDecibelsAndOnlyOneMeansOn) {
    struct Case {
        int music, sound, subs;
        float musicVol, sfxVol;
        bool subtitles;
    };
    // Values other than 1, such as 2 and -1, count as off. Off is -80 dB; on is -10 dB for music
    // but 0 dB for effects.
    const Case cases[] = {{1, 1, 1, -10, 0, true},
                          {0, 1, 0, -80, 0, false},
                          {1, 0, 1, -10, -80, true},
                          {2, -1, 2, -80, -80, false}};
    AudioManager& audio = Boot();
    for (const Case& c : cases) {
        GameOptions& options = GameManager::instance->options;
        options.music = c.music;
        options.sound = c.sound;
        options.subs = c.subs;
        // Writing the option fields is not the whole step; this call carries them to the mixer and
        // the subtitle flag.
        GameManager::instance->UpdateGameOptions();
        // Starts at 1, which no case expects, so a value left unwritten would fail the checks.
        float music = 1, sfx = 1, env = 1;
        ASSERT_TRUE(AudioMixer::GetFloat("musicVol", music));
        ASSERT_TRUE(AudioMixer::GetFloat("sfxVol", sfx));
        ASSERT_TRUE(AudioMixer::GetFloat("envVol", env));
        EXPECT_EQ(music, c.musicVol) << c.music;
        EXPECT_EQ(sfx, c.sfxVol) << c.sound;
        EXPECT_EQ(env, c.sfxVol) << "the sound option also governs the environment";
        EXPECT_EQ(audio.showSubtitles, c.subtitles) << c.subs;
    }
}

TEST_F(AudioManagerTest, TheStoredOptionsApplyBeforeTheFirstFrame) {
    Preferences::SetInt("music", 0);
    Preferences::SetInt("subs", 1);
    AudioManager& audio = Boot();
    // Off is -80 dB, and 10^(-80/20) = 0.0001 as a factor on a source at full volume.
    EXPECT_NEAR(Music().effectiveVolume(), 0.0001f, 1e-6f);
    EXPECT_TRUE(audio.showSubtitles);
}

TEST_F(AudioManagerTest, MusicFadesToAVolumeAndStopsOnlyWhenSilent) {
    AudioManager& audio = Boot();
    ASSERT_TRUE(Music().isPlaying());
    audio.FadeMusic(0.5f, 2.0f);
    Frames(10);
    // From 1 to 0.5 this gives 0.5 + 0.5 * 0.707 = 0.854; a straight line would be at 0.75.
    EXPECT_NEAR(Music().volume, 0.5f + 0.5f * std::cos(0.5f * 3.14159265f / 2.0f), 0.01f)
        << "in-sine: halfway in time it has gone 1 - cos(pi/4) of the way";
    Frames(11);
    EXPECT_FLOAT_EQ(Music().volume, 0.5f);
    EXPECT_TRUE(Music().isPlaying());
    audio.FadeMusic(0.0f, 2.0f);
    // 1.9 s of a 2 s fade: nearly silent but still playing. Two more frames pass the end, and
    // reaching zero stops the source.
    Frames(19);
    EXPECT_TRUE(Music().isPlaying());
    Frames(2);
    EXPECT_FALSE(Music().isPlaying());
}

TEST_F(AudioManagerTest, PlayMusicCancelsAFadeOutAndFadesInOverThreeSeconds) {
    AudioManager& audio = Boot();
    audio.FadeMusic(0.0f, 1.0f);
    // Half of the one-second fade-out has run, so it would reach its end and stop the music within
    // the next ten frames if it were not cancelled.
    Frames(5);
    audio.PlayMusic(std::string());
    EXPECT_EQ(Music().volume, 0.0f);
    EXPECT_EQ(Music().clip.path(), "audio/music_theme.ogg") << "no clip keeps the one there";
    Frames(10);
    EXPECT_TRUE(Music().isPlaying()) << "the cancelled fade-out does not stop the music";
    // One second into three. An in-sine rise would stand at about 0.13 and a straight one at 0.33;
    // the bounds accept both and rule out a jump to full volume.
    EXPECT_GT(Music().volume, 0.1f);
    EXPECT_LT(Music().volume, 0.5f);
    Frames(21);
    EXPECT_FLOAT_EQ(Music().volume, 1.0f);
    audio.PlayMusic(std::string("audio/solved.wav"));
    EXPECT_EQ(Music().clip.path(), "audio/solved.wav");
}

TEST_F(AudioManagerTest, EffectsOverlapOnTheEffectsSourceAndAreRecorded) {
    AudioManager& audio = Boot();
    audio.PlaySound(std::string("audio/ui_tap.wav"));
    audio.PlaySound(std::string("audio/solved.wav"));
    // A clip with nothing loaded adds no one-shot and no record, so the count below stays at two.
    audio.PlaySound(AudioClip());
    auto& sfx = *Find("/AudioManager/SFX")->GetComponent<AudioSource>();
    EXPECT_EQ(sfx.oneShots().size(), 2u);
    EXPECT_EQ(Recorder::Count("sound", "audio/ui_tap.wav"), 1);
    EXPECT_EQ(Recorder::Count("sound", "audio/solved.wav"), 1);
}

TEST_F(AudioManagerTest, TheEnvironmentStartsWithEveryLevelUntilTheManagerIsGone) {
    Boot();
    auto& env = *Find("/AudioManager/Env")->GetComponent<AudioSource>();
    EXPECT_FALSE(env.isPlaying());
    GameManager::instance->LevelStart();
    EXPECT_TRUE(Logged("Play env"));
    EXPECT_TRUE(env.isPlaying());
    AudioManager::instance->StopEnvironment();
    EXPECT_TRUE(Logged("Stop env"));
    EXPECT_FALSE(env.isPlaying());

    // Destroying the manager must also remove its subscription; a handler left behind would be
    // called on a dead object at the next level start.
    Engine::scene()->DestroyImmediate(Find("/AudioManager"));
    EXPECT_EQ(GameManager::instance->onLevelStart.Count(), 0u);
    // "Play env" from the first start is still in the log and would spoil the last check.
    Log::Clear();
    GameManager::instance->NextLevel();
    GameManager::instance->LevelStart();
    EXPECT_FALSE(Logged("Play env"));
}

TEST_F(AudioManagerTest, LevelStartFadesTheStartMusicOutLongerOnTheFirstLevel) {
    // Level and fade length in frames: 10 s on level 1, 3 s on level 0. The music is checked one
    // frame before the end and one frame after it.
    const std::pair<int, int> cases[] = {{1, 100}, {0, 30}};
    for (auto& [level, frames] : cases) {
        Load(GameObjects(level) + "," + AudioObjects());
        Frames(1);
        GameManager::instance->LevelStart();
        Frames(frames - 1);
        EXPECT_TRUE(Music().isPlaying()) << "level " << level;
        Frames(2);
        EXPECT_FALSE(Music().isPlaying()) << "level " << level;
    }
}

TEST_F(AudioManagerTest, StopAllSoundsSilencesEverySource) {
    AudioManager& audio = Boot();
    // With the music already playing from the load, this and the effect below leave something to
    // silence on each of the three sources.
    audio.PlayEnvironment();
    audio.PlaySound(std::string("audio/solved.wav"));
    audio.StopAllSounds();
    for (const char* path : {"/AudioManager/SFX", "/AudioManager/Music", "/AudioManager/Env"}) {
        auto& source = *Find(path)->GetComponent<AudioSource>();
        EXPECT_FALSE(source.isPlaying()) << path;
        // Overlapping effects are kept in a list of their own, so it is checked besides isPlaying.
        EXPECT_TRUE(source.oneShots().empty()) << path;
    }
}

class AudioEventTest : public GameTest {
protected:
    AudioSource& Source() { return *Find("/Drip")->GetComponent<AudioSource>(); }
    // The fields go in behind a comma that is already there, so they must not begin with one. The
    // source's own clip is ui_tap.wav, which lets a test tell it from clips in the event's list.
    void LoadDrip(const std::string& fields) {
        Load(
            R"({ "name": "Drip", "components": [ { "type": "AudioSource", "clip": "audio/ui_tap.wav" },
                  { "type": "AudioEvent", )" +
            fields + " } ] }");
    }
};

TEST_F(AudioEventTest, IntervalZeroPlaysItsOwnClipOnceAfterTheDelay) {
    LoadDrip(R"("delay": 0.5, "interval": 0, "audioClips": [])");
    Frames(5);
    EXPECT_EQ(Recorder::Count("sound"), 0);
    // The first five frames end right at the 0.5 s delay; two more take it clearly past.
    Frames(2);
    EXPECT_EQ(Recorder::Count("sound", "audio/ui_tap.wav"), 1);
    // Five more seconds without a second sound: interval 0 means once, not every frame.
    Frames(50);
    EXPECT_EQ(Recorder::Count("sound"), 1);
}

TEST_F(AudioEventTest, RepeatsEveryIntervalWithAClipFromItsList) {
    LoadDrip(
        R"("delay": 0, "interval": 1, "audioClips": [ "audio/step1.wav", "audio/step2.wav" ])");
    Frames(1);
    Frames(30);
    // "audio/step" matches both files of the list, as the pick between them is not fixed. About
    // 3.1 s at one per second gives three or four plays, depending on where the first one falls.
    const int steps = Recorder::Count("sound", "audio/step");
    EXPECT_GE(steps, 3);
    EXPECT_LE(steps, 4);
    EXPECT_EQ(Recorder::Count("sound", "audio/ui_tap.wav"), 0);
    // The chosen clip is put into the source itself, replacing the one from the scene.
    EXPECT_NE(Source().clip.path(), "audio/ui_tap.wav");
}

TEST(GameSounds, EveryGeneratedSoundLoadsAsMonoAtItsLength) {
    struct Case {
        const char* path;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {"audio/step1.wav", 0.2f, 0.5f},          {"audio/step2.wav", 0.2f, 0.5f},
        {"audio/step3.wav", 0.2f, 0.5f},          {"audio/step4.wav", 0.2f, 0.5f},
        {"audio/heartbeat.wav", 0.3f, 1.0f},      {"audio/solved.wav", 0.5f, 2.0f},
        {"audio/ui_tap.wav", 0.02f, 0.2f},        {"audio/alert.wav", 0.2f, 1.0f},
        {"audio/whisper_tape.wav", 11.9f, 12.1f}, {"audio/music_theme.ogg", 20, 40},
        {"audio/ambience.ogg", 10, 40},           {"audio/tape_key_down.wav", 0.05f, 0.3f},
        {"audio/tape_key_up.wav", 0.05f, 0.3f},   {"audio/rose_lift.wav", 0.1f, 0.5f},
        {"audio/rose_vase.wav", 0.3f, 1.0f}};
    for (const Case& c : cases) {
        const AudioClip clip = AudioClip::Load(c.path);
        // Stops at a file that did not load, since the checks below need its samples.
        ASSERT_TRUE(clip.loaded()) << c.path;
        EXPECT_EQ(clip.channels(), 1) << c.path;
        EXPECT_GE(clip.length(), c.minSeconds) << c.path;
        EXPECT_LE(clip.length(), c.maxSeconds) << c.path;
        // Samples swing to both sides of zero, so the peak is taken from absolute values.
        float peak = 0.0f;
        for (float sample : clip.data()) peak = std::max(peak, std::abs(sample));
        EXPECT_GT(peak, 0.1f) << c.path << " is all but silent";
        EXPECT_LT(peak, 0.99f) << c.path << " clips";
    }
}

}  // namespace quill::testing
