#include "DesktopAudioTestSupport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/desktop/audio/DesktopAudio.h"

namespace quill::platform::testing {

namespace {

class VoiceMixerTest : public DesktopAudioTest {
protected:
    AudioSource* Playing(float pitch = 1.0f, bool loop = false) {
        AudioSource* source = Make<AudioSource>("Speaker");
        source->clip = sweep;
        source->pitch = pitch;
        source->loop = loop;
        source->Play();
        return source;
    }

    VoiceMixer::Voice Voice(double position, bool loop = true) const {
        return {1, sweep, position, 1.0, 1.0f, loop};
    }
};

}  // namespace

// The source plays one engine frame before the mixer hears of it: it must still start at the
// clip's first sample (its last, backwards), and come out sample for sample where the output
// position lands on one of the clip's samples.
TEST_F(VoiceMixerTest, PlaysTheClipForwardsAndBackwardsAtAnyRate) {
    struct Case {
        float pitch;
        int deviceRate;
        bool loop;
    };
    const Case cases[] = {
        {1.0f, 8000, false},   {-1.0f, 8000, false}, {2.0f, 8000, false},
        {-2.0f, 8000, false},  {0.5f, 8000, false},  {1.0f, 48000, false},
        {-1.0f, 48000, false}, {1.0f, 8000, true},   {-1.0f, 44100, true},
    };
    const long n = sweep.samples();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " at " << c.deviceRate << " Hz"
                                          << (c.loop ? ", looping" : ""));
        AudioSource* source = Playing(c.pitch, c.loop);
        Frames(1, 0.02f);
        VoiceMixer mixer(c.deviceRate);
        mixer.Submit(DesktopAudio::Snapshot(), 0.0);
        const double perFrame = c.pitch * 8000.0 / c.deviceRate;  // clip frames per output frame
        const int frames = static_cast<int>(2.5 * static_cast<double>(n) / std::abs(perFrame));
        const std::vector<float> out = Mix(mixer, frames);

        int compared = 0;
        const double start = c.pitch > 0.0f ? 0.0 : static_cast<double>(n);
        for (int k = 0; k < frames; ++k) {
            double position = start + perFrame * k;
            if (std::abs(position - std::round(position)) > 1e-6) continue;
            if (c.loop) position = std::fmod(std::fmod(position, n) + n, n);
            const auto frame = static_cast<long>(std::round(position));
            ASSERT_NEAR(out[2 * k], At(frame, 0), 1e-4) << "output frame " << k;
            ASSERT_NEAR(out[2 * k + 1], At(frame, 1), 1e-4) << "output frame " << k;
            ++compared;
        }
        EXPECT_GT(compared, 50);  // at 44.1 kHz one output frame in 441 lands on a sample
        scene->DestroyImmediate(source->gameObject());
    }
}

TEST_F(VoiceMixerTest, MixerDecibelsScaleTheOutput) {
    const struct {
        const char* parameter;
        float decibels;
        float gain;
    } cases[] = {
        {"sfxVol", 0.0f, 1.0f},    {"sfxVol", -6.0206f, 0.5f}, {"sfxVol", -20.0f, 0.1f},
        {"sfxVol", -80.0f, 1e-4f}, {"musicVol", -20.0f, 1.0f},  // another group's parameter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.parameter << " " << c.decibels << " dB");
        AudioMixer::Reset();
        ASSERT_TRUE(AudioMixer::SetFloat(c.parameter, c.decibels));
        AudioSource* source = Playing();
        Frames(1, 0.02f);
        VoiceMixer mixer(8000);
        mixer.Submit(DesktopAudio::Snapshot(), 0.0);
        const std::vector<float> out = Mix(mixer, sweep.samples());
        for (int k = 0; k < sweep.samples(); ++k) {
            ASSERT_NEAR(out[2 * k], c.gain * At(k, 0), 1e-5) << "frame " << k;
            ASSERT_NEAR(out[2 * k + 1], c.gain * At(k, 1), 1e-5) << "frame " << k;
        }
        scene->DestroyImmediate(source->gameObject());
    }
    AudioMixer::Reset();
}

TEST_F(VoiceMixerTest, OneShotsSoundOverTheClip) {
    AudioSource* source = Playing();
    source->PlayOneShot(sweep, 0.5f);
    Frames(1, 0.02f);
    VoiceMixer mixer(8000);
    mixer.Submit(DesktopAudio::Snapshot(), 0.0);
    const std::vector<float> out = Mix(mixer, 400);
    for (int k = 0; k < 400; ++k) ASSERT_NEAR(out[2 * k], 1.5f * At(k, 0), 1e-5) << k;
}

// Footsteps: shots of one clip overlap, each heard from its own start and on from where it is.
TEST_F(VoiceMixerTest, EachOneShotKeepsItsPlaceAndPausesWithItsSource) {
    AudioSource* source = Make<AudioSource>("Steps");
    VoiceMixer mixer(8000);
    source->PlayOneShot(sweep);
    Frames(1, 0.02f);
    mixer.Submit(DesktopAudio::Snapshot(), 0.0);
    Mix(mixer, 160);  // the frame's 0.02 s

    source->PlayOneShot(sweep);
    Frames(1, 0.02f);
    mixer.Submit(DesktopAudio::Snapshot(), 0.0);
    std::vector<float> out = Mix(mixer, 400);
    for (int k = 0; k < 400; ++k) ASSERT_NEAR(out[2 * k], At(160 + k, 0) + At(k, 0), 1e-5) << k;

    source->Pause();
    Frames(1, 0.02f);
    mixer.Submit(DesktopAudio::Snapshot(), 0.0);
    out = Mix(mixer, 400);
    EXPECT_GT(std::abs(out[0]), 0.0f) << "faded, not cut";
    EXPECT_EQ(Peak({out.begin() + 2 * 40, out.end()}, 0), 0.0f) << "paused is silent";

    source->UnPause();
    Frames(1, 0.02f);
    mixer.Submit(DesktopAudio::Snapshot(), 0.0);
    out = Mix(mixer, 400);
    EXPECT_GT(Peak(out, 0), 0.1f) << "sounds again where it was paused";
}

// The engine's position moves in frames of game time; the mixer runs on between them, catches
// up small differences without a jump and jumps only for a seek, with a short crossfade.
TEST_F(VoiceMixerTest, FollowsTheEngineWithoutClicks) {
    VoiceMixer mixer(8000);  // fades last 40 frames
    mixer.Submit({Voice(0.0)}, 0.0);
    Mix(mixer, 400, 0.0);

    mixer.Submit({Voice(0.06)}, 0.05);  // 10 ms ahead of what was heard: caught up, not jumped to
    std::vector<float> out = Mix(mixer, 400, 0.05);
    EXPECT_NEAR(out[0], At(400, 0), 1e-6);
    EXPECT_NEAR(out[1], At(400, 1), 1e-6);

    mixer.Submit({Voice(0.22)}, 0.1);  // a seek
    out = Mix(mixer, 400, 0.1);
    for (int k = 80; k < 400; ++k) {
        ASSERT_NEAR(out[2 * k], At((1760 + k) % 2000, 0), 1e-5) << k;
        ASSERT_NEAR(out[2 * k + 1], At((1760 + k) % 2000, 1), 1e-5) << k;
    }

    mixer.Submit({}, 0.15);  // stopped
    out = Mix(mixer, 400, 0.15);
    EXPECT_GT(std::abs(out[0]), 0.0f);
    for (int k = 0; k < 400; ++k) {
        const float left = std::max(0.0f, 1.0f - static_cast<float>(k) / 40.0f);
        ASSERT_LE(std::abs(out[2 * k]), left * std::abs(At(160 + k, 0)) + 1e-6) << k;
    }
}

}  // namespace quill::platform::testing
