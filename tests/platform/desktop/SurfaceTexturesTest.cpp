// The surfaces of the rooms: the mipmap levels a texture gets, the bundled textures that tile
// and their normal maps, and a textured wall drawn offscreen under a spot light.
#include "DesktopTestSupport.h"

#include <cmath>

#include "core/GameManager.h"
#include "core/Puzzle.h"
#include "exploration/CameraController.h"
#include "platform/backend/desktop/GlTexture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/QualitySettings.h"

namespace quill::platform::testing {
namespace {

TEST(GlTexture, MipmapLevelsHalveDownToOnePixel) {
    using Sizes = std::vector<std::pair<int, int>>;
    // Each level halves both sides, rounding down but not below one: 8 x 2 goes to 4 x 1, then 2 x
    // 1, and 5 x 3 goes straight to 2 x 1. A side of zero gives an empty list.
    const std::pair<std::pair<int, int>, Sizes> cases[] = {
        {{1, 1}, {{1, 1}}},
        {{4, 4}, {{4, 4}, {2, 2}, {1, 1}}},
        {{8, 2}, {{8, 2}, {4, 1}, {2, 1}, {1, 1}}},
        {{5, 3}, {{5, 3}, {2, 1}, {1, 1}}},
        {{0, 4}, {}},
    };
    for (const auto& [size, levels] : cases)
        EXPECT_EQ(GlTexture::MipSizes(size.first, size.second), levels)
            << size.first << " x " << size.second;
    // The longer side sets the count: 320, 160, 80, 40, 20, 10, 5, 2, 1 makes nine levels, as many
    // as 256 needs.
    EXPECT_EQ(GlTexture::MipSizes(320, 224).size(), 9u);
    EXPECT_EQ(GlTexture::MipSizes(256, 256).size(), 9u);
}

// A picture that fails to load is recorded as a failure here and comes back empty, so callers must
// test the result before using it. ASSERT cannot be used in a function that returns a value.
std::optional<PictureFile> Texture(const std::string& name) {
    std::string error;
    auto picture = PictureFile::Load(
        std::filesystem::path(QUILL_SOURCE_DIR) / "content" / "textures" / name, &error);
    EXPECT_TRUE(picture) << name << ": " << error;
    return picture;
}

// The pixels lie row by row, four bytes each, and the result runs from 0 to 1. Nothing checks the
// range: x and y must lie inside the picture and c between 0 and 3.
float Channel(const PictureFile& p, int x, int y, int c) {
    return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + c] / 255.0f;
}

// Mean colour difference between column (or row) a and b.
float Step(const PictureFile& p, bool columns, int a, int b) {
    // A column has as many pixels as the picture is high, a row as many as it is wide.
    const int n = columns ? p.height : p.width;
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 3; ++c)
            sum += columns ? std::fabs(Channel(p, a, i, c) - Channel(p, b, i, c))
                           : std::fabs(Channel(p, i, a, c) - Channel(p, i, b, c));
    }
    // Three channels were summed per pixel; the fourth byte is left out.
    return sum / static_cast<float>(n * 3);
}

TEST(SurfaceTextures, TileWithoutASeam) {
    for (const char* name :
         {"tiles_cracked.png", "paint_peeling.png", "plaster_stained.png", "rust.png",
          "wood_worn.png", "cloth.png", "tiles_cracked_normal.png", "wood_worn_normal.png"}) {
        const auto picture = Texture(name);
        // Texture has already recorded the failure, so the loop goes on and still checks the other
        // pictures.
        if (!picture) continue;
        // A side that halves down to one pixel: every mipmap level is a whole picture.
        EXPECT_EQ(picture->width & (picture->width - 1), 0) << name;
        // A power of two has one bit set, so taking one away leaves no bit in common: 256 & 255 is
        // 0, while 320 & 319 is 256.
        EXPECT_EQ(picture->height & (picture->height - 1), 0) << name;
        const int w = picture->width, h = picture->height;
        for (const bool columns : {true, false}) {
            const int last = (columns ? w : h) - 1;
            // Across the wrap no more change than the picture has anywhere inside: grout and
            // plank gaps are edges of their own, a seam would be one more.
            float inside = 0.0f;
            // Stops one short of the end, so that i + 1 stays in the picture and the wrap from
            // last to 0 is not counted as inside.
            for (int i = 0; i < last; ++i)
                inside = std::max(inside, Step(*picture, columns, i, i + 1));
            EXPECT_LE(Step(*picture, columns, last, 0), inside * 1.05f + 0.005f)
                << name << (columns ? " left and right" : " top and bottom");
        }
    }
}

TEST(SurfaceTextures, NormalMapsHoldUnitNormalsFacingOut) {
    for (const char* name : {"tiles_cracked_normal.png", "wood_worn_normal.png"}) {
        const auto picture = Texture(name);
        if (!picture) continue;
        // Flat pixels have nz above 0.99, within about 8 degrees of straight out; the rest are
        // bent. The check after the loops wants more than a fiftieth of them bent: over 1310 in a
        // picture of 256 x 256.
        int flat = 0, bent = 0;
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                // Maps the stored 0 to 1 onto -1 to 1. A byte cannot hold exactly zero (128 gives
                // about 0.004), so the length below needs some tolerance.
                const float nx = Channel(*picture, x, y, 0) * 2 - 1;
                const float ny = Channel(*picture, x, y, 1) * 2 - 1;
                const float nz = Channel(*picture, x, y, 2) * 2 - 1;
                const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
                // ASSERT ends the whole test at the first bad pixel; EXPECT would report each one
                // of a broken map.
                ASSERT_NEAR(length, 1.0f, 0.03f) << name << " at " << x << "," << y;
                ASSERT_GT(nz, 0.0f) << name << " at " << x << "," << y;
                (nz > 0.99f ? flat : bent) += 1;
            }
        }
        // Grout, cracks and grain tilt the surface somewhere.
        EXPECT_GT(bent, picture->width * picture->height / 50) << name;
        EXPECT_GT(flat + bent, 0);
    }
}

// A tiled wall facing the camera, lit by a spot light at its middle; the rest lies in the dark.
std::string WallScene(bool bump) {
    // The text is a fmt pattern, so its own braces are doubled and the single {} after "tiling"
    // takes the bump part. That part is an argument, not a pattern, so its braces stay single, and
    // it starts with a comma because it goes on inside the material. Tiling 5 by 2.5 on a wall 6
    // by 3 repeats the texture every 1.2 units both ways, which keeps the tiles undistorted.
    return fmt::format(
        R"({{ "format": "quillmire-scene/1", "objects": [
    {{ "name": "Camera", "tag": "MainCamera", "transform": {{ "position": [0, 1.5, -3] }},
      "components": [ {{ "type": "Camera", "backgroundColor": [0, 0, 0, 1] }} ] }},
    {{ "name": "Lamp", "transform": {{ "position": [0.4, 1.9, -2.2], "rotation": [8, -8, 0] }},
      "components": [ {{ "type": "Light", "lightType": "spot", "intensity": 2.0, "range": 8,
                        "spotAngle": 40 }} ] }},
    {{ "name": "Wall", "transform": {{ "position": [0, 1.5, 0.05], "scale": [6, 3, 0.1] }},
      "components": [ {{ "type": "MeshRenderer", "mesh": "cube",
        "material": {{ "color": [0.8, 0.8, 0.8, 1], "texture": "textures/tiles_cracked.png",
                      "tiling": [5, 2.5] {} }} }} ] }} ] }})",
        bump ? R"(, "textures": { "_BumpMap": "textures/tiles_cracked_normal.png" })" : "");
}

class TexturedWall : public OffscreenDesktop {
protected:
    // Starts from a new scene on each call, so one test can draw several walls and compare the
    // shots. The quality level is not set here; callers choose it first. A scene that fails to
    // load is recorded, but a picture is still captured.
    Shot Draw(bool bump, const std::string& name) {
        std::string error;
        Scene& scene = Engine::NewScene();
        EXPECT_TRUE(SceneLoader::LoadText(scene, WallScene(bump), "wall.json", &error)) << error;
        Frames(2);
        return Capture(name);
    }
    // How much the brightness varies over `area`: texture detail, not a flat colour.
    static float Spread(const Shot& shot, const Rect& area) {
        // The result is the standard deviation of the luminance: the root of the mean square less
        // the squared mean. Half the pixels at 0.2 and half at 0.4 give 0.1 - 0.09 = 0.01, so 0.1.
        // The area must hold at least one pixel, because n divides both sums.
        float sum = 0.0f, squares = 0.0f;
        int n = 0;
        for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
            for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
                const float l = Shot::Luminance(shot.At(x, y));
                sum += l;
                squares += l * l;
                ++n;
            }
        }
        const float mean = sum / static_cast<float>(n);
        // In an even area rounding can push the difference just below zero, and the root of that
        // would be NaN.
        return std::sqrt(std::max(squares / static_cast<float>(n) - mean * mean, 0.0f));
    }
};

TEST_F(TexturedWall, ShowsItsTilesWhereTheLightFalls) {
    QualitySettings::SetQualityLevel(1);
    const Shot shot = Draw(true, "wall_tiles_bumped");
    // A square of 160 pixels around the centre of the frame, where the lamp points; the dark area
    // sits near a corner, outside the light.
    const Rect lit = {kWidth * 0.5f - 80, kHeight * 0.5f - 80, 160, 160};
    const Rect dark = {10, 10, 120, 60};
    // The added 0.05 matters when the dark area is nearly black: doubling alone would then accept
    // almost any glimmer as light.
    EXPECT_GT(Shot::Luminance(shot.Mean(lit)), Shot::Luminance(shot.Mean(dark)) * 2.0f + 0.05f);
    // The grout and the cracks: dark lines across the lit tiles.
    EXPECT_GT(Spread(shot, lit), 0.03f);
    // Counts pixels more than a fifth darker than the mean of the area. It holds 25600 pixels, so
    // 200 is under one percent.
    int darkPixels = 0;
    const Color mean = shot.Mean(lit);
    for (int y = static_cast<int>(lit.yMin()); y < static_cast<int>(lit.yMax()); ++y)
        for (int x = static_cast<int>(lit.xMin()); x < static_cast<int>(lit.xMax()); ++x)
            darkPixels += Shot::Luminance(shot.At(x, y)) < Shot::Luminance(mean) * 0.8f;
    EXPECT_GT(darkPixels, 200) << "grout lines in the lit region";
}

// Mean brightness difference of two pictures over `area`.
float Difference(const Shot& a, const Shot& b, const Rect& area) {
    // Differences are taken pixel by pixel without their sign. Bent normals brighten some pixels
    // and darken others, which would cancel out if only the two means were compared.
    float sum = 0.0f;
    int n = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
            sum += std::fabs(Shot::Luminance(a.At(x, y)) - Shot::Luminance(b.At(x, y)));
            ++n;
        }
    }
    return n ? sum / static_cast<float>(n) : 0.0f;
}

TEST_F(TexturedWall, TheNormalMapShadesTheSurfaceAtDefaultAndIsOffAtLow) {
    const Rect lit = {kWidth * 0.5f - 80, kHeight * 0.5f - 80, 160, 160};
    // The level has to be set before each pair is drawn. Within a pair only the normal map
    // differs, so a difference can be put down to it.
    QualitySettings::SetQualityLevel(1);
    const Shot flat = Draw(false, "wall_tiles_flat");
    const Shot bumped = Draw(true, "wall_tiles_bumped_default");
    EXPECT_GT(Difference(flat, bumped, lit), 0.002f) << "the bent normals change the light";
    QualitySettings::SetQualityLevel(0);
    const Shot lowFlat = Draw(false, "wall_tiles_flat_low");
    const Shot lowBumped = Draw(true, "wall_tiles_bumped_low");
    // The limit is a quarter of the change asked for above, so the two results cannot overlap.
    EXPECT_LT(Difference(lowFlat, lowBumped, lit), 0.0005f) << "Low draws no normal map";
    // The quality level is static and outlives the test, so it is put back for whichever test runs
    // next.
    QualitySettings::Reset();
}

// The dressed rooms of the game as their player first sees them, written for people to look
// at: a picture with the shell's texture in it (dim: the rooms are at night), not a flat or
// black frame.
TEST_F(TexturedWall, TheDressedRoomsShowTheirSurfaces) {
    for (const int level : {4, 6, 14}) {
        std::string error;
        // Loading again for each level undoes the hidden screens and the moved camera of the round
        // before. A failed load ends the test, because the lines below use the game's instance
        // unchecked.
        ASSERT_TRUE(Engine::LoadScene("game.json", &error)) << error;
        quill::GameManager::instance->level = level;
        Frames(2);
        // These screens would be drawn over the room and be measured in its place; one that is not
        // found is passed over.
        for (const char* screen :
             {"/UI/Canvas/StartScreen", "/UI/Canvas/LoadingScreen", "/UI/Canvas/HUD", "/Phone"}) {
            if (GameObject* object = Find(screen)) object->SetActive(false);
        }
        ASSERT_TRUE(quill::GameManager::instance->currentPuzzle) << level;
        // The room is the object of the puzzle that the level made current, and its start point is
        // looked up by path beneath it.
        const std::string room =
            Scene::PathOf(quill::GameManager::instance->currentPuzzle->gameObject());
        GameObject* start = Find(room + "/Player Start");
        ASSERT_NE(start, nullptr) << room;
        // The controller is switched off before the camera is placed, so that the pose set here
        // lasts through the frames that follow.
        if (auto* rig = Camera::main()->GetComponentInParent<quill::CameraController>())
            rig->SetEnabled(false);
        Transform* camera = Camera::main()->transform();
        // Eye height is 1.6 above the start point, and the 20 degrees added about x tilt the view
        // down so that the floor is in the picture too.
        camera->SetPosition(start->transform()->position() + Vector3(0, 1.6f, 0));
        camera->SetEulerAngles(start->transform()->eulerAngles() + Vector3(20, 0, 0));
        Frames(3);
        const Shot shot = Capture(fmt::format("room_level{:02}", level));
        const Rect all = {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
        EXPECT_GT(Shot::Luminance(shot.Mean(all)), 0.01f) << room << ": not a black frame";
        const Rect middle = {kWidth * 0.25f, kHeight * 0.25f, kWidth * 0.5f, kHeight * 0.5f};
        EXPECT_GT(Spread(shot, middle), 0.004f) << room << ": detail, not a flat colour";
        // A file that could not be read may still leave a picture that passes both brightness
        // checks, so the log is searched as well.
        EXPECT_FALSE(Logged("cannot be read")) << room;
    }
}

// The writing the story needs, seen as its interaction point's camera sees it: the ward's chart
// and the nurses' notice board, their letters darker than their paper.
TEST_F(TexturedWall, TheChartAndTheNoticeBoardCarryTheirWriting) {
    // Offsets are added along the world's axes and the angles are absolute, so neither follows the
    // object's own rotation. The chart is seen from 0.6 along x, turned -90 degrees to look back
    // at it; the board from 1 unit in front, along z.
    const struct {
        int level;
        const char* object;
        Vector3 offset, angles;
        const char* name;
    } cases[] = {
        {1, "/Gameplay/Puzzles/Ward 3/Room/Chart", {0.6f, 0.05f, 0}, {0, -90, 0}, "ward_chart"},
        {2,
         "/Gameplay/Puzzles/Nurses' Station/Room/Cork Board",
         {0, 0.1f, -1.0f},
         {0, 0, 0},
         "notice_board"},
    };
    for (const auto& c : cases) {
        std::string error;
        ASSERT_TRUE(Engine::LoadScene("game.json", &error)) << error;
        quill::GameManager::instance->level = c.level;
        Frames(2);
        for (const char* screen :
             {"/UI/Canvas/StartScreen", "/UI/Canvas/LoadingScreen", "/UI/Canvas/HUD", "/Phone"}) {
            if (GameObject* object = Find(screen)) object->SetActive(false);
        }
        GameObject* board = Find(c.object);
        // The paths are written out by hand, so a renamed object ends the test here instead of
        // being dereferenced as null below.
        ASSERT_NE(board, nullptr) << c.object;
        if (auto* rig = Camera::main()->GetComponentInParent<quill::CameraController>())
            rig->SetEnabled(false);
        Transform* camera = Camera::main()->transform();
        camera->SetPosition(board->transform()->position() + c.offset);
        camera->SetEulerAngles(c.angles);
        Frames(3);
        const Shot shot = Capture(c.name);
        // Only the central fifth of the width and three tenths of the height are measured, which
        // keeps the surroundings of the paper from supplying the contrast.
        const Rect middle = {kWidth * 0.4f, kHeight * 0.35f, kWidth * 0.2f, kHeight * 0.3f};
        EXPECT_GT(Spread(shot, middle), 0.01f) << c.object << ": writing on the paper";
        EXPECT_FALSE(Logged("cannot be read")) << c.object;
    }
}

}  // namespace
}  // namespace quill::platform::testing
