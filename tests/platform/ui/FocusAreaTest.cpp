// The focus area a backend draws the world sharp in: which one counts, where it lies on the
// screen and what a bad scale becomes.
#include "UiTestSupport.h"
#include "platform/ui/FocusArea.h"

namespace quill::platform::testing {
namespace {

class FocusAreaTest : public UiTest {
protected:
    // Two areas on one 800 x 600 canvas: a centred 200 x 400 "Phone" and a "Corner" one.
    void SetUp() override {
        UiTest::SetUp();
        Load(R"([{ "name": "Canvas", "rect": {}, "components": [{ "type": "Canvas" }],
                   "children": [
                     { "name": "Phone", "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
                                                  "sizeDelta": [200, 400] },
                       "components": [{ "type": "FocusArea", "outsideScale": 0.5,
                                        "outsideColor": [0.4, 0.4, 0.4, 1] }] },
                     { "name": "Corner", "active": false,
                       "rect": { "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                 "sizeDelta": [100, 50] },
                       "components": [{ "type": "FocusArea", "outsideScale": 0 }] } ] }])");
        Frames(1);
    }
    FocusArea* Area(const std::string& path) { return Get<FocusArea>("/Canvas/" + path); }
};

TEST_F(FocusAreaTest, TheLastAreaEnabledCountsWhileItsCanvasShows) {
    ASSERT_EQ(FocusArea::current(), Area("Phone"));
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(Area("Phone")->ScreenBounds(), Rect(300, 100, 200, 400));
    EXPECT_EQ(Area("Phone")->outsideColor, Color(0.4f, 0.4f, 0.4f, 1));

    Find("/Canvas/Corner")->SetActive(true);
    EXPECT_EQ(FocusArea::current(), Area("Corner"));
    Area("Corner")->SetEnabled(false);
    EXPECT_EQ(FocusArea::current(), Area("Phone"));
    Area("Corner")->SetEnabled(true);
    Get<Canvas>("/Canvas")->SetEnabled(false);
    EXPECT_EQ(FocusArea::current(), nullptr);
    Get<Canvas>("/Canvas")->SetEnabled(true);

    // Destroyed with its object, or with the scene, an area is forgotten.
    Destroy(Find("/Canvas/Corner"));
    Frames(1);
    EXPECT_EQ(FocusArea::current(), Area("Phone"));
    Engine::NewScene();
    EXPECT_EQ(FocusArea::current(), nullptr);
}

TEST_F(FocusAreaTest, AScaleOutsideZeroToOneDrawsTheWorldSharpWithOneLogLine) {
    EXPECT_EQ(Area("Phone")->Scale(), 0.5f);
    FocusArea* corner = Area("Corner");
    Find("/Canvas/Corner")->SetActive(true);
    EXPECT_EQ(corner->Scale(), 1.0f);
    corner->outsideScale = 3.0f;
    EXPECT_EQ(corner->Scale(), 1.0f);
    int lines = 0;
    for (const auto& line : Log::Lines())
        lines += line.find("/Canvas/Corner: FocusArea: outsideScale") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace quill::platform::testing
