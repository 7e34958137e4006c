/*
 * Covers how long global render state lives. Fog and ambient light end with the scene, the quality
 * level lasts until the app is reset, and the display size is fixed by the first resolution set
 * after a reset, unless SetDisplay replaces it.
 */
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTestSupport.h"

namespace quill::platform::testing {

namespace {

using RenderSettingsTest = EngineTest;

TEST_F(RenderSettingsTest, FogAndAmbientGoBackToTheDefaultsWhenTheSceneEndsOrTheAppResets) {
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and the list could not be deduced.
    for (auto end : {+[] { Engine::NewScene(); }, +[] { Engine::ResetApp(); }}) {
        // Set again in each round, since the previous end() has put the defaults back.
        RenderSettings::fog = true;
        RenderSettings::fogColor = Color::red;
        RenderSettings::fogMode = FogMode::linear;
        RenderSettings::fogEndDistance = 12;
        RenderSettings::ambientLight = Color::white;
        end();
        EXPECT_FALSE(RenderSettings::fog);
        EXPECT_EQ(RenderSettings::fogColor, Color(0.5f, 0.5f, 0.5f, 1));
        EXPECT_EQ(RenderSettings::fogMode, FogMode::exponentialSquared);
        EXPECT_EQ(RenderSettings::fogEndDistance, 300.0f);
        EXPECT_EQ(RenderSettings::ambientLight, Color(0.2f, 0.2f, 0.2f, 1));
    }
}

TEST_F(RenderSettingsTest, QualityLevelsAreClampedAndSurviveASceneButNotAnAppReset) {
    EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Default"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // There are two levels, 0 and 1, so -3 is raised to 0 and 7 is lowered to 1.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {-3, 0}, {7, 1}};
    for (auto [asked, level] : cases) {
        QualitySettings::SetQualityLevel(asked);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level) << asked;
    }
    // Level 0 differs from the default of 1, so a reset by NewScene would be noticed.
    QualitySettings::SetQualityLevel(0);
    Engine::NewScene();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    Engine::ResetApp();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
}

// Based on EngineTest and not RenderTest, whose SetUp already sets a resolution and would thereby
// fix the display before the first line here.
TEST_F(RenderSettingsTest, TheScreenResolutionChangesButTheDisplayStays) {
    Screen::SetResolution(2400, 1080, true, 60);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{2400, 1080, 60}));
    Screen::SetResolution(1800, 810, true);
    EXPECT_EQ(Screen::width(), 1800);
    EXPECT_EQ(Screen::height(), 810);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::currentResolution(), (Resolution{2400, 1080, 60}))
        << "the first size set is the display's";
    Screen::SetResolution(0, 500);
    EXPECT_EQ(Screen::width(), 1800) << "a size of nothing is ignored";

    Screen::SetDisplay({2560, 1440, 144});
    EXPECT_EQ(Screen::currentResolution(), (Resolution{2560, 1440, 144}));
    EXPECT_EQ(Screen::refreshRate(), 144);

    Engine::ResetApp();
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    // No refresh rate is given, and the new display reads 60.
    Screen::SetResolution(1280, 720);
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1280, 720, 60}))
        << "a new start, a new display";
}

}  // namespace

}  // namespace quill::platform::testing
