// Desktop audio tests run on a fresh scene whose content folder holds sweep.wav: 0.25 s of
// stereo at 8 kHz, unlike itself in either channel or played backwards.
#pragma once

#include <cmath>
#include <vector>

#include "../audio/AudioTestSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/backend/desktop/audio/VoiceMixer.h"
#include "platform/services/Content.h"

namespace quill::platform::testing {

class DesktopAudioTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        Content::SetRoot(QUILL_SOURCE_DIR "/tests/platform/desktop_audio/fixtures");
        sweep = AudioClip::Load("sweep.wav");
        ASSERT_TRUE(sweep.loaded());
        ASSERT_EQ(sweep.channels(), 2);
        ASSERT_EQ(sweep.frequency(), 8000);
    }

    // The clip's sample at `frame`, silence outside it.
    float At(long frame, int channel) const {
        if (frame < 0 || frame >= sweep.samples()) return 0.0f;
        return sweep.data()[static_cast<std::size_t>(frame * 2 + channel)];
    }

    static std::vector<float> Mix(VoiceMixer& mixer, int frames, double now = 0.0) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.Mix(out, now);
        return out;
    }

    static float Peak(const std::vector<float>& stereo, int channel) {
        float peak = 0.0f;
        for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
            peak = std::max(peak, std::abs(stereo[i]));
        return peak;
    }

    AudioClip sweep;
};

}  // namespace quill::platform::testing
