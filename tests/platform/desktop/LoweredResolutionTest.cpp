// A resolution below the window's lowers the pixels of the world only: the world's picture is
// stretched over the whole window, and the UI is drawn at the window's size.
#include "DesktopTestSupport.h"

#include "platform/backend/desktop/DesktopRenderer.h"
#include "platform/engine/SceneLoader.h"

namespace quill::platform::testing {
namespace {

// A lit sphere before a red background, under a white panel and a line of text.
const char* kScene = R"({ "format": "quillmire-scene/1", "objects": [
    { "name": "Camera", "tag": "MainCamera", "transform": { "position": [0, 0, -4] },
      "components": [ { "type": "Camera", "backgroundColor": [0.6, 0.1, 0.1, 1] } ] },
    { "name": "Sun", "transform": { "rotation": [30, 20, 0] },
      "components": [ { "type": "Light", "lightType": "directional", "intensity": 1.2 } ] },
    { "name": "Ball", "components": [ { "type": "MeshRenderer", "mesh": "sphere", "material": { "color": [0.2, 0.7, 0.9, 1] } } ] },
    { "name": "Canvas", "rect": {},
      "components": [ { "type": "Canvas", "renderMode": "overlay" },
                      { "type": "CanvasScaler", "scaleMode": "scaleWithScreen", "referenceResolution": [1280, 720], "match": 0.5 } ],
      "children": [
        { "name": "Panel", "rect": { "anchorMin": [0.05, 0.05], "anchorMax": [0.25, 0.2], "sizeDelta": [0, 0] },
          "components": [ { "type": "Image", "color": [1, 1, 1, 1] } ] },
        { "name": "Label", "rect": { "anchorMin": [0.3, 0.8], "anchorMax": [0.95, 0.95], "sizeDelta": [0, 0] },
          "components": [ { "type": "Text", "text": "Quillmire sanatorium, ward 3", "fontSize": 40, "color": [1, 1, 1, 1] } ] } ] } ] })";

class LoweredResolution : public OffscreenDesktop {
protected:
    // The scene drawn on a screen of that size, shown at the window's 1280 × 720.
    Shot Draw(int width, int height, const std::string& name) {
        Screen::SetResolution(width, height);
        DesktopApp::renderer()->SetOutputSize(kWidth, kHeight);
        std::string error;
        Scene& scene = Engine::NewScene();
        EXPECT_TRUE(SceneLoader::LoadText(scene, kScene, "lowered.json", &error)) << error;
        Frames(2);
        return Capture(name);
    }
    // Mean difference of the two pictures' brightness over `area`.
    static float Difference(const Shot& a, const Shot& b, const Rect& area) {
        float sum = 0.0f;
        int count = 0;
        for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
            for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
                sum += std::fabs(Shot::Luminance(a.At(x, y)) - Shot::Luminance(b.At(x, y)));
                ++count;
            }
        }
        return count ? sum / static_cast<float>(count) : 0.0f;
    }
};

TEST_F(LoweredResolution, TheWorldFillsTheWindowAndTheUiStaysSharp) {
    const Shot full = Draw(kWidth, kHeight, "resolution_full");
    const Shot lowered = Draw(883, 496, "resolution_0_69");
    ASSERT_EQ(lowered.width, kWidth) << "the frame is the window's size";
    ASSERT_EQ(lowered.height, kHeight);
    // Background to every edge: the picture is stretched, not boxed in a corner.
    for (const Vector2 corner :
         {Vector2{2, 2}, Vector2{kWidth - 3.0f, 2}, Vector2{2, kHeight - 3.0f},
          Vector2{kWidth - 3.0f, kHeight - 3.0f}}) {
        const Color c = lowered.At(static_cast<int>(corner.x), static_cast<int>(corner.y));
        EXPECT_NEAR(c.r, 0.6f, 0.05f) << corner.x << "," << corner.y;
        EXPECT_NEAR(c.g, 0.1f, 0.05f);
    }
    // The ball where it is at full resolution, its middle the same colour.
    const Rect middle{kWidth * 0.5f - 20, kHeight * 0.5f - 20, 40, 40};
    EXPECT_LT(Difference(full, lowered, middle), 0.03f);
    // The panel's edges at the window's pixels, as at full resolution.
    EXPECT_GT(Shot::Luminance(lowered.At(65, 37)), 0.97f);
    EXPECT_LT(Shot::Luminance(lowered.At(62, 37)), 0.5f);
    EXPECT_GT(Shot::Luminance(lowered.At(318, 142)), 0.97f);
    EXPECT_LT(Shot::Luminance(lowered.At(322, 146)), 0.5f);
    // The text is set at the window's size: glyph for glyph what full resolution shows.
    const Rect label{kWidth * 0.3f, kHeight * 0.8f, kWidth * 0.65f, kHeight * 0.15f};
    EXPECT_GT(full.Brighter(label, 0.9f), 500) << "the label is drawn";
    EXPECT_LT(Difference(full, lowered, label), 0.02f);
    EXPECT_NEAR(lowered.Brighter(label, 0.9f), full.Brighter(label, 0.9f),
                full.Brighter(label, 0.9f) * 0.1f);
}

TEST_F(LoweredResolution, WithoutAnOutputSizeTheFrameIsTheScreens) {
    Screen::SetResolution(883, 496);
    DesktopApp::renderer()->SetOutputSize(883, 496);
    std::string error;
    Scene& scene = Engine::NewScene();
    ASSERT_TRUE(SceneLoader::LoadText(scene, kScene, "lowered.json", &error)) << error;
    Frames(2);
    int width = 0, height = 0;
    DesktopApp::ReadScreen(&width, &height);
    EXPECT_EQ(width, 883);
    EXPECT_EQ(height, 496);
}

}  // namespace
}  // namespace quill::platform::testing
