// Lights seen offscreen. A spot light that casts shadows: its cone is brighter than the wall
// around it, a block in the beam throws a shadow on the wall behind at the default quality and
// none at the low one (the light stands a metre to the right of the camera, so the shadow falls
// to the left of the block, where the camera sees it); a mesh file's shadow has the file's
// shape. A room's lamp that flickers.
#include "DesktopTestSupport.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"

namespace quill::platform::testing {
namespace {

class LightingRender : public OffscreenDesktop {
protected:
    void SetUp() override {
        OffscreenDesktop::SetUp();
        if (HasFatalFailure()) return;
        Content::SetRoot(QUILL_TEST_FIXTURES);
    }

    void Load(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(Engine::LoadScene("scenes/lighting/" + scene, &error)) << error;
    }

    Shot Draw(int quality, const std::string& name) {
        QualitySettings::SetQualityLevel(quality);
        Frames(2);
        return Capture(name);
    }

    // The wall's brightness around a point on it (z = 3.95, its face).
    static float WallAt(const Shot& shot, float x, float y) {
        const Vector2 at = OnScreen({x, y, 3.95f});
        return Shot::Luminance(shot.Mean({at.x - 6, at.y - 6, 12, 12}));
    }
};

TEST_F(LightingRender, TheConeIsBrighterThanTheWallAroundIt) {
    Load("flashlight_room.json");
    const Shot shot = Draw(1, "flashlight_cone");
    const float inside = WallAt(shot, 0.8f, 0.8f);
    for (const float x : {-3.6f, 3.6f}) {
        SCOPED_TRACE(x);
        EXPECT_GT(inside, WallAt(shot, x, 0.0f) * 3.0f + 0.05f);
    }
}

TEST_F(LightingRender, TheBlockShadowsTheWallAtTheDefaultLevelOnly) {
    Load("flashlight_room.json");
    // The block's shadow covers x from -1.6 to -0.45 on the wall and y within ±0.36; above it
    // and to its left the wall is in the full beam.
    struct Case {
        int quality;
        const char* name;
        bool shadow;
    } cases[] = {{1, "flashlight_shadow_default", true}, {0, "flashlight_shadow_low", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Shot shot = Draw(c.quality, c.name);
        const float shade = WallAt(shot, -1.0f, 0.0f);
        const float lit = std::min(WallAt(shot, -1.0f, 0.9f), WallAt(shot, -1.8f, 0.0f));
        if (c.shadow) {
            EXPECT_LT(shade, lit * 0.4f) << shade << " in the shadow, " << lit << " beside it";
        } else {
            EXPECT_GT(shade, lit * 0.8f) << shade << " where the shadow would be, " << lit;
        }
    }
}

// A mesh file's own shape casts the shadow: the marked box stands on its origin (0 to 0.4 up),
// where the unit cube of a primitive would reach as far below it.
TEST_F(LightingRender, AMeshFileCastsItsOwnShapeNotACube) {
    Load("mesh_shadow_box_room.json");
    const Shot shot = Draw(1, "mesh_shadow_default");
    const float shade = WallAt(shot, -1.0f, 0.4f);
    const float below = WallAt(shot, -1.0f, -0.4f);
    EXPECT_LT(shade, below * 0.4f) << shade << " behind the box, " << below << " below it";
    EXPECT_GT(below, WallAt(shot, -2.0f, -0.4f) * 0.8f) << "a shadow below the box";
}

TEST_F(LightingRender, AMeshFileCastsTheShadowOfItsOwnShape) {
    Load("mesh_shadow_room.json");
    // The crate (x within ±0.4, y from 0 to 0.4) throws its shadow on the wall at x from -1.8
    // to -0.2 and y from 0 to about 0.8; a unit cube in its place would darken y within ±0.4.
    const Shot shot = Draw(1, "mesh_file_shadow");
    const float lit = WallAt(shot, -1.0f, 1.4f);
    const float crate = WallAt(shot, -1.0f, 0.6f);
    const float belowCrate = WallAt(shot, -1.0f, -0.3f);
    EXPECT_LT(crate, lit * 0.4f) << crate << " in the crate's shadow, " << lit << " above it";
    EXPECT_GT(belowCrate, lit * 0.8f) << belowCrate << " below the crate's shadow, " << lit;
}

TEST_F(LightingRender, ALampThatFlickersIsDrawnAtEveryStrengthItTakes) {
    Load("flicker_room.json");
    float dimmest = 1.0f, brightest = 0.0f;
    // Through a burst and its rest, a picture every tenth of a second.
    for (int step = 0; step < 20; ++step) {
        Frames(6);
        const Shot shot = Capture(step == 0 ? "flicker_first" : "flicker");
        const float wall = WallAt(shot, 0.0f, 0.0f);
        dimmest = std::min(dimmest, wall);
        brightest = std::max(brightest, wall);
    }
    EXPECT_GT(brightest, dimmest * 2.0f) << dimmest << " to " << brightest;
}

}  // namespace
}  // namespace quill::platform::testing
