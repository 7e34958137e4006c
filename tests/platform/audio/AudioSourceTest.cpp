/*
 * Drives AudioSource through fixed frames and checks position, playing state, one-shots and the
 * record of sounds asked for. No audio output is needed: Play sets the state, each frame moves the
 * position by game time, and Recorder counts the requests. Expected times follow from the clip
 * lengths, 0.25 s for tone.wav and 0.5 s for tone.ogg, and from the frame step of 0.02 s.
 */
#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneLoader.h"

namespace quill::platform::testing {

namespace {

class AudioSourceTest : public AudioTest {
protected:
    // Each call makes a new object, so a test may hold several sources at once; clips of one path
    // still share their samples.
    AudioSource* Source(const char* clip = "audio/tone.wav") {
        AudioSource* source = Make<AudioSource>("Speaker");
        source->clip = AudioClip::Load(clip);
        return source;
    }
};

}  // namespace

// tone.wav lasts 0.25 s; frames of 0.02 s.
TEST_F(AudioSourceTest, PlaybackMovesByGameTimeTimesPitch) {
    struct Case {
        float pitch;
        float timeScale;
        int frames;
        float time;
        bool playing;
    };
    // The distance moved is pitch * timeScale * frames * 0.02: pitch 0.5 at scale 2 for 5 frames
    // gives 0.10 s. Backwards it is taken from the end, 0.25 - 0.10 = 0.15. Thirteen frames make
    // 0.26 s, just past the end.
    const Case cases[] = {
        {1.0f, 1.0f, 5, 0.10f, true},   {2.0f, 1.0f, 5, 0.20f, true}, {0.5f, 2.0f, 5, 0.10f, true},
        {1.0f, 0.0f, 5, 0.00f, true},    // the game is frozen, so is the sound
        {1.0f, 1.0f, 13, 0.00f, false},  // ran off the end: stopped and rewound
        {-1.0f, 1.0f, 5, 0.15f, true},   // backwards from the end
        {-2.0f, 1.0f, 7, 0.00f, false},  // backwards past the start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << ", scale " << c.timeScale
                                          << ", frames " << c.frames);
        AudioSource* source = Source();
        source->pitch = c.pitch;
        Time::SetTimeScale(c.timeScale);
        source->Play();
        Frames(c.frames, 0.02f);
        EXPECT_NEAR(source->time(), c.time, 1e-4);
        EXPECT_EQ(source->isPlaying(), c.playing);
        // Without this, the sources of earlier cases would go on playing through the frames of
        // later ones.
        scene->DestroyImmediate(source->gameObject());
    }
    // The time scale belongs to the game, not to the source, so it is put back by hand.
    Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, LoopingWrapsAroundEitherEnd) {
    AudioSource* forward = Source();
    AudioSource* backward = Source();
    forward->loop = backward->loop = true;
    backward->pitch = -1.0f;
    forward->Play();
    backward->Play();
    Frames(15, 0.02f);  // 0.30 s of a 0.25 s clip
    EXPECT_TRUE(forward->isPlaying());
    EXPECT_TRUE(backward->isPlaying());
    // Forward, 0.30 - 0.25 leaves 0.05. Backward, 0.25 - 0.30 is -0.05, which wraps to 0.20.
    EXPECT_NEAR(forward->time(), 0.05f, 1e-4);
    EXPECT_NEAR(backward->time(), 0.20f, 1e-4);
}

TEST_F(AudioSourceTest, PlayStartsFromTheTimeSetBeforeIt) {
    AudioSource* source = Source();
    // A time set while stopped is kept for the next Play. Without it, a negative pitch would start
    // at the clip's end.
    source->SetTime(0.2f);
    EXPECT_FLOAT_EQ(source->time(), 0.2f);
    source->pitch = -1.0f;
    source->Play();  // the tape recorder's reverse key: backwards from a chosen position
    Frames(5, 0.02f);
    EXPECT_NEAR(source->time(), 0.1f, 1e-4);

    source->SetTime(0.05f);  // seeking while playing
    Frames(1, 0.02f);
    EXPECT_NEAR(source->time(), 0.03f, 1e-4);

    source->Play();  // the set position was played on, so playing again starts over
    // Starting over means the end of the clip here, because the pitch is still -1.
    EXPECT_FLOAT_EQ(source->time(), 0.25f);
    source->SetTime(5.0f);
    EXPECT_FLOAT_EQ(source->time(), 0.25f);  // clamped to the clip
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndStopRewinds) {
    AudioSource* source = Source();
    source->Play();
    Frames(3, 0.02f);
    source->Pause();
    Frames(3, 0.02f);
    // A paused source also reports that it is not playing, so only the kept time tells it from a
    // stopped one.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.06f, 1e-4);
    source->UnPause();
    Frames(1, 0.02f);
    EXPECT_NEAR(source->time(), 0.08f, 1e-4);
    source->Pause();
    source->Play();  // resumes where the pause left it
    EXPECT_NEAR(source->time(), 0.08f, 1e-4);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, EveryPlayIsRecordedByClipPath) {
    AudioSource* source = Source();
    source->Play();
    source->Play();
    source->PlayOneShot(AudioClip::Load("audio/tone.ogg"), 0.5f);
    source->PlayOneShot(AudioClip::Load("audio/tone.ogg"));
    source->Pause();
    source->UnPause();
    // Each Play and PlayOneShot counts once, even when Play restarts a clip that is already
    // playing. Pause and UnPause ask for no new sound.
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.wav"), 2);
    EXPECT_EQ(Recorder::Count("sound", "audio/tone.ogg"), 2);

    source->clip = AudioClip();
    source->Play();  // nothing to play, nothing asked
    source->gameObject()->SetActive(false);
    source->clip = AudioClip::Load("audio/tone.wav");
    source->Play();
    // Still the four from above: neither the empty clip nor the disabled source adds a record,
    // though the latter logs a line.
    EXPECT_EQ(Recorder::Count("sound"), 4);
    EXPECT_TRUE(Logged("AudioSource /Speaker: cannot play audio/tone.wav while disabled"));
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheClipUntilTheirEnd) {
    AudioSource* source = Source();
    source->Play();
    source->PlayOneShot(AudioClip::Load("audio/tone.ogg"), 0.5f);
    Frames(15, 0.02f);  // the 0.25 s clip has ended, the 0.5 s one-shot has not
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(source->oneShots().size(), 1u);
    EXPECT_NEAR(source->oneShots()[0].time, 0.3, 1e-4);
    EXPECT_EQ(source->oneShots()[0].volumeScale, 0.5f);
    // 26 frames make 0.52 s. One frame more than the exact 0.5 s keeps rounding from deciding the
    // result.
    Frames(11, 0.02f);
    EXPECT_TRUE(source->oneShots().empty());

    source->PlayOneShot(AudioClip::Load("audio/tone.ogg"));
    // Stop ends the one-shots as well as the clip.
    source->Stop();
    EXPECT_TRUE(source->oneShots().empty());
}

TEST_F(AudioSourceTest, AnUnreadableClipIsAskedForButNeverPlays) {
    AudioSource* source = Source("audio/missing.wav");
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // The request is recorded because the clip names a path, although there are no samples to
    // play.
    EXPECT_EQ(Recorder::Count("sound", "audio/missing.wav"), 1);
    Frames(2);
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, SceneSourcesPlayOnAwakeAndStopWhenDisabled) {
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(*scene, R"({ "format": "quillmire-scene/1", "objects": [
        { "name": "Music", "components": [ { "type": "AudioSource", "clip": "audio/tone.ogg",
          "playOnAwake": true, "loop": true, "volume": 0.5, "mixerGroup": "Music" } ] },
        { "name": "Quiet", "components": [ { "type": "AudioSource", "clip": "audio/tone.wav" } ] } ] })",
                                      "test.json", &error))
        << error;
    auto* music = scene->Find("/Music")->GetComponent<AudioSource>();
    auto* quiet = scene->Find("/Quiet")->GetComponent<AudioSource>();
    // No frame has run yet: playOnAwake takes effect during the load itself.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(music->mixerGroup, AudioMixerGroup::Music);
    // A source that names no mixer group belongs to SFX.
    EXPECT_EQ(quiet->mixerGroup, AudioMixerGroup::SFX);
    EXPECT_EQ(Recorder::Count("sound"), 1);
    EXPECT_EQ(AudioSource::All().size(), 2u);

    Frames(30, 0.02f);  // loops past its 0.5 s end
    EXPECT_TRUE(music->isPlaying());
    // 30 frames make 0.60 s, which is 0.10 s into the second round.
    EXPECT_NEAR(music->time(), 0.1f, 1e-4);
    music->SetEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    // Only enabled sources are listed, so Music drops out and Quiet remains.
    EXPECT_EQ(AudioSource::All().size(), 1u);
    music->SetEnabled(true);  // plays on awake again
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(Recorder::Count("sound"), 2);
}

}  // namespace quill::platform::testing
