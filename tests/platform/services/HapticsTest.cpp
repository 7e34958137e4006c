/*
 * Checks where haptic presets go: into the Recorder by name when no backend is set, or to the
 * backend alone once one is plugged in. The backend is static state, so the fixture takes it out
 * after each test. The lookup from name back to preset is checked as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/services/Haptics.h"
#include "platform/services/Recorder.h"

namespace quill::platform {

namespace {

class CapturingHaptics : public Haptics::Backend {
public:
    // Keeps a reference because Haptics owns the backend and destroys it; the test's vector holds
    // the results and must outlive it.
    explicit CapturingHaptics(std::vector<HapticPreset>& played) : played_(played) {}
    void Play(HapticPreset preset) override { played_.push_back(preset); }

private:
    std::vector<HapticPreset>& played_;
};

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override { Recorder::Clear(); }
    void TearDown() override { Haptics::SetBackend(nullptr); }
};

}  // namespace

TEST_F(HapticsTest, HeadlessRecordsEachPresetByName) {
    const std::pair<HapticPreset, const char*> cases[] = {{HapticPreset::SoftImpact, "Soft"},
                                                          {HapticPreset::MediumImpact, "Medium"},
                                                          {HapticPreset::HeavyImpact, "Heavy"},
                                                          {HapticPreset::Warning, "Warning"}};
    for (const auto& [preset, name] : cases) {
        // Emptied for each preset, so that entry 0 belongs to the one just played.
        Recorder::Clear();
        Haptics::Play(preset);
        ASSERT_EQ(Recorder::Entries().size(), 1u);
        EXPECT_EQ(Recorder::Entries()[0].kind, "haptic");
        EXPECT_EQ(Recorder::Entries()[0].value, name);
        EXPECT_EQ(Haptics::PresetNamed(name), preset);
    }
}

// A different case, a trailing space or an empty name finds nothing; there is no fallback preset.
TEST_F(HapticsTest, PresetNamesMatchExactly) {
    for (const char* name : {"heavy", "HEAVY", "Heavy ", "", "Strong"})
        EXPECT_FALSE(Haptics::PresetNamed(name)) << name;
}

TEST_F(HapticsTest, APluggedBackendGetsThePresets) {
    std::vector<HapticPreset> played;
    Haptics::SetBackend(std::make_unique<CapturingHaptics>(played));
    Haptics::Play(HapticPreset::HeavyImpact);
    EXPECT_EQ(played, std::vector<HapticPreset>{HapticPreset::HeavyImpact});
    // The backend replaces the recording rather than adding to it.
    EXPECT_TRUE(Recorder::Entries().empty());

    Haptics::SetBackend(nullptr);
    Haptics::Play(HapticPreset::Warning);
    EXPECT_EQ(Recorder::Count("haptic", "Warning"), 1);
    // Still the one preset from before: the removed backend heard nothing of the warning.
    EXPECT_EQ(played.size(), 1u);
}

}  // namespace quill::platform
