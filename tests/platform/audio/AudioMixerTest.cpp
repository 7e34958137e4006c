/*
 * Checks how the mixer's decibel parameters turn into the loudness of a source. SetFloat stores a
 * level under a parameter name, GroupDecibels and GroupVolume read it by group, and
 * AudioSource::effectiveVolume combines it with the source's own volume and mute. The levels are
 * shared static state, so a level set by one step stays until it is overwritten, cleared or reset
 * with the app.
 */
#include <cmath>

#include "AudioTestSupport.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace quill::platform::testing {

using AudioMixerTest = AudioTest;

TEST_F(AudioMixerTest, GroupDecibelsScaleTheSourceVolume) {
    AudioSource* source = Make<AudioSource>("Speaker");
    struct Case {
        AudioMixerGroup group;
        float decibels;
        float volume;
        bool mute;
        float effective;
    };
    // The gain is 10^(dB/20), multiplied by the volume after that is limited to 1: -6 dB gives
    // 0.501187, and half of it is 0.250593. The limit of -80 dB gives 0.0001, which the tolerance
    // of 1e-6 still tells from silence.
    const Case cases[] = {
        {AudioMixerGroup::SFX, 0.0f, 1.0f, false, 1.0f},
        {AudioMixerGroup::Music, -10.0f, 1.0f, false, 0.316228f},  // music on
        {AudioMixerGroup::Env, -80.0f, 1.0f, false, 0.0001f},      // an option off
        {AudioMixerGroup::SFX, -6.0f, 0.5f, false, 0.250593f},
        {AudioMixerGroup::SFX, 0.0f, 1.5f, false, 1.0f},        // volume stops at 1
        {AudioMixerGroup::SFX, -200.0f, 1.0f, false, 0.0001f},  // the mixer stops at -80 dB
        {AudioMixerGroup::SFX, 0.0f, 0.8f, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << AudioMixer::ParameterOf(c.group) << " " << c.decibels);
        ASSERT_TRUE(AudioMixer::SetFloat(AudioMixer::ParameterOf(c.group), c.decibels));
        source->mixerGroup = c.group;
        source->volume = c.volume;
        source->mute = c.mute;
        EXPECT_NEAR(source->effectiveVolume(), c.effective, 1e-6);
    }
}

TEST_F(AudioMixerTest, EachGroupAnswersToItsOwnParameter) {
    ASSERT_TRUE(AudioMixer::SetFloat("musicVol", -10.0f));
    ASSERT_TRUE(AudioMixer::SetFloat("sfxVol", -80.0f));
    ASSERT_TRUE(AudioMixer::SetFloat("envVol", 0.0f));
    EXPECT_EQ(AudioMixer::GroupDecibels(AudioMixerGroup::Music), -10.0f);
    EXPECT_EQ(AudioMixer::GroupDecibels(AudioMixerGroup::SFX), -80.0f);
    EXPECT_EQ(AudioMixer::GroupDecibels(AudioMixerGroup::Env), 0.0f);

    float value = 1.0f;
    ASSERT_TRUE(AudioMixer::GetFloat("musicVol", value));
    EXPECT_EQ(value, -10.0f);
    // Clearing brings back the default of 0 dB; the parameter stays readable.
    ASSERT_TRUE(AudioMixer::ClearFloat("musicVol"));
    ASSERT_TRUE(AudioMixer::GetFloat("musicVol", value));
    EXPECT_EQ(value, 0.0f);

    Engine::ResetApp();  // a restarted game starts from the defaults
    EXPECT_EQ(AudioMixer::GroupDecibels(AudioMixerGroup::SFX), 0.0f);
}

TEST_F(AudioMixerTest, RefusesUnknownParametersAndNonNumbers) {
    // A refused GetFloat must leave its output alone, so 7 has to survive.
    float value = 7.0f;
    EXPECT_FALSE(AudioMixer::SetFloat("masterVol", -10.0f));
    // Names are case-sensitive: musicVol exists, MusicVol does not.
    EXPECT_FALSE(AudioMixer::GetFloat("MusicVol", value));
    EXPECT_FALSE(AudioMixer::ClearFloat(""));
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(Logged("AudioMixer: no exposed parameter named masterVol"));
    // NaN is refused even for a known name, and the group keeps its 0 dB.
    EXPECT_FALSE(AudioMixer::SetFloat("sfxVol", std::nanf("")));
    EXPECT_EQ(AudioMixer::GroupDecibels(AudioMixerGroup::SFX), 0.0f);
    // A group number from scene data that names no group gets no gain change.
    EXPECT_EQ(AudioMixer::GroupVolume(static_cast<AudioMixerGroup>(9)), 1.0f);
}

}  // namespace quill::platform::testing
