// The comfort settings: each changes what it must, is stored, and comes back after a restart.
#include <gtest/gtest.h>

#include "behaviours/AnimateLight.h"
#include "behaviours/BehavioursTestSupport.h"
#include "core/Comfort.h"
#include "platform/audio/AudioMixer.h"
#include "platform/render/Light.h"
#include "platform/services/Preferences.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace quill::testing {
namespace {

using namespace platform;

class ComfortTest : public BehaviourTest {};

TEST_F(ComfortTest, EachSettingChangesWhatItMust) {
    // The lamp rests at 0.2 and is asked to swing to 1.8; the flashing check below computes with
    // these numbers.
    Load(MainCamera() + R"(,
        { "name": "Lamp", "components": [ { "type": "Light", "intensity": 0.2 },
            { "type": "AnimateLight", "intesity": 1.8, "duration": 0.4, "interval": 5, "ease": "Linear" } ] },
        { "name": "Phone", "rect": {}, "components": [ { "type": "Canvas" } ],
          "children": [ { "name": "label", "rect": {}, "components": [
              { "type": "Text", "text": "Battery low", "fontSize": 20 } ] } ] })");
    Frames(1, 0.01f);
    Canvas* phone = Get<Canvas>("/Phone");
    Text* label = Get<Text>("/Phone/label");
    ASSERT_TRUE(phone && label);
    // Taken before any setting changes, as the base for the 1.3 times wider text below.
    const float normalWidth = label->preferredWidth();

    // Each row changes one option and names the integer expected under its key, with 1 for a
    // switch that is on. The changes pile up, since the options are shared and not put back
    // between rows; the checks after the loop need all four in force.
    const struct {
        const char* name;
        void (*change)(ComfortOptions&);
        const char* key;
        int stored;
    } cases[] = {
        {"text size", [](ComfortOptions& o) { o.textSize = 2; }, "comfortTextSize", 2},
        {"subtitles always", [](ComfortOptions& o) { o.subtitlesAlways = true; },
         "comfortSubtitlesAlways", 1},
        {"reduced flashing", [](ComfortOptions& o) { o.reducedFlashing = true; },
         "comfortReducedFlashing", 1},
        {"master volume", [](ComfortOptions& o) { o.masterVolume = 25; }, "masterVolume", 25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(Comfort::options());
        Comfort::Save();
        // The fallback of -1 equals none of the expected values, so a key that was never written
        // fails here.
        EXPECT_EQ(Preferences::GetInt(c.key, -1), c.stored);
    }

    // Text: the canvas's scale reaches every text under it, in layout as in drawing.
    phone->textScale = Comfort::TextScale(Comfort::options().textSize);
    EXPECT_FLOAT_EQ(label->TextScale(), 1.3f);
    EXPECT_NEAR(label->preferredWidth(), normalWidth * 1.3f, 0.01f);

    // Sound: every group's gain times the master volume.
    EXPECT_FLOAT_EQ(AudioMixer::masterVolume(), 0.25f);
    // A group value of 0 leaves a gain of 1, so what remains is the master volume alone: 25 of
    // 100, or 0.25.
    AudioMixer::SetFloat("sfxVol", 0.0f);
    EXPECT_NEAR(AudioMixer::GroupVolume(AudioMixerGroup::SFX), 0.25f, 1e-5f);

    // Flashing: a flicker's swing above the light's base is a quarter of what the scene asks.
    Get<AnimateLight>("/Lamp")->Animate();
    // Half of the 0.4 second duration, where the swing is expected at its top. With a quarter of
    // the swing that is 0.2 + 1.6 * 0.25 = 0.6, where the full one would reach 1.8.
    Seconds(0.2f);
    EXPECT_NEAR(Get<Light>("/Lamp")->intensity, 0.2f + (1.8f - 0.2f) * Comfort::kSoftened, 0.05f);

    // A restart reads them back from the preferences.
    Preferences::Reset();
    // The live options go back to their defaults first, so the values checked below can only come
    // from Load().
    Comfort::options() = ComfortOptions();
    Comfort::Load();
    const ComfortOptions& read = Comfort::options();
    EXPECT_EQ(read.textSize, 2);
    EXPECT_TRUE(read.subtitlesAlways);
    EXPECT_TRUE(read.reducedFlashing);
    EXPECT_EQ(read.masterVolume, 25);
}

TEST_F(ComfortTest, StepsCycleAndStoredNonsenseIsKeptInRange) {
    EXPECT_FLOAT_EQ(Comfort::TextScale(0), 1.0f);
    EXPECT_FLOAT_EQ(Comfort::TextScale(1), 1.15f);
    EXPECT_FLOAT_EQ(Comfort::TextScale(2), 1.3f);
    // An index past either end falls back to the normal size instead of reading outside the table.
    EXPECT_FLOAT_EQ(Comfort::TextScale(3), 1.0f);
    EXPECT_FLOAT_EQ(Comfort::TextScale(-1), 1.0f);
    int volume = 100;
    const int cycle[] = {75, 50, 25, 0, 100};
    // Each result is fed into the next call, so this walks the whole circle: down by 25 to 0, then
    // back to 100.
    for (int want : cycle) EXPECT_EQ(volume = Comfort::NextVolume(volume), want);
    EXPECT_EQ(Comfort::NextVolume(60), 50) << "a value between steps goes to the next one down";

    // Out of range numbers go to the nearest limit: 9 becomes the last text size and 400 becomes
    // 100. A switch is not clamped: the 1 that Save() writes reads as on, while 7 reads as off.
    Preferences::SetInt("comfortTextSize", 9);
    Preferences::SetInt("masterVolume", 400);
    Preferences::SetInt("comfortReducedFlashing", 7);
    Comfort::Load();
    EXPECT_EQ(Comfort::options().textSize, Comfort::kTextSizes - 1);
    EXPECT_EQ(Comfort::options().masterVolume, 100);
    EXPECT_FALSE(Comfort::options().reducedFlashing);
    // Load() also hands the volume to the mixer, and it hands over the corrected 100, not the
    // stored 400.
    EXPECT_FLOAT_EQ(AudioMixer::masterVolume(), 1.0f);
}

}  // namespace
}  // namespace quill::testing
