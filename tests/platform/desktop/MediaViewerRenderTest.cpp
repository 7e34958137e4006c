// The gallery's viewer drawn offscreen: strokes on a picture show in the phone's canvas, under
// what the canvas draws after them.
#include "DesktopTestSupport.h"

#include "phone/PhoneOS.h"
#include "phone/apps/AppMedia.h"
#include "phone/apps/Drawing.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "presentation/UIManager.h"

namespace quill::platform::testing {
namespace {

class MediaViewer : public OffscreenDesktop {
protected:
    void SetUp() override {
        OffscreenDesktop::SetUp();
        if (HasFatalFailure()) return;
        // The nurses' station: no intro over the phone.
        ASSERT_TRUE(Storage::WriteAllText("save.dat", R"({"level":2})"));
        std::string error;
        ASSERT_TRUE(Engine::LoadScene("game.json", &error)) << error;
        Frames(2);
        quill::UIManager::instance->LevelStart();
        Frames(30, 0.1f);
        quill::PhoneOS::instance->RunApp("Media");
        Frames(40);
        quill::AppMedia::instance->SendMediaFile("IMG_0212.jpg");
        quill::AppMedia::instance->SendMediaFile("lina_sketch.png");
        Frames(30);
        Capture("media_gallery");
        quill::AppMedia::instance->ViewMediaFile("lina_sketch.png");
        Frames(60);
        area = RectTransformUtility::ScreenQuadOf(
            RectTransform::Of(Find("/Phone/Apps/Media/viewer/container/drawArea")->transform()));
    }
    // A point of the draw area by fractions of its rectangle.
    Vector2 On(float u, float v) const {
        const Rect& r = area.rect;
        return area.ToScreen({r.xMin() + r.width * u, r.yMin() + r.height * v});
    }
    void Stroke(Vector2 from, Vector2 to, int steps) {
        Input::SetPointer(from);
        Input::SetButton(0, true);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::SetPointer(from + (to - from) * (static_cast<float>(i) / steps));
            Frames(1);
        }
        Input::SetButton(0, false);
        Frames(1);
    }
    static bool Reddish(const Color& c) { return c.r > 0.6f && c.g < 0.35f && c.b < 0.35f; }

    ScreenQuad area;
};

TEST_F(MediaViewer, StrokesShowOverThePictureAndUnderTheToolbar) {
    const Shot before = Capture("media_viewer_sketch");
    // Across the middle, and down through the toolbar at the bottom.
    Stroke(On(0.2f, 0.6f), On(0.8f, 0.6f), 12);
    Stroke(On(0.5f, 0.5f), On(0.5f, 0.02f), 12);
    Frames(2);
    const Shot after = Capture("media_viewer_strokes");
    auto* drawing = Find("/Phone/Apps/Media/viewer")->GetComponent<quill::Drawing>();
    ASSERT_EQ(drawing->strokeCount(), 2);

    const Vector2 middle = On(0.5f, 0.6f);
    EXPECT_FALSE(Reddish(before.At(static_cast<int>(middle.x), static_cast<int>(middle.y))));
    EXPECT_TRUE(Reddish(after.At(static_cast<int>(middle.x), static_cast<int>(middle.y))))
        << "a stroke across the middle";
    const Vector2 lower = On(0.5f, 0.3f);
    EXPECT_TRUE(Reddish(after.At(static_cast<int>(lower.x), static_cast<int>(lower.y))));
    // The toolbar is drawn after the draw area: the stroke passes under it.
    const ScreenQuad toolbar = RectTransformUtility::ScreenQuadOf(
        RectTransform::Of(Find("/Phone/Apps/Media/viewer/container/draw_toolbar")->transform()));
    const Vector2 bar = toolbar.ToScreen({0.0f, toolbar.rect.yMin() + 6.0f});
    EXPECT_FALSE(Reddish(after.At(static_cast<int>(bar.x), static_cast<int>(bar.y))));

    drawing->Undo();
    drawing->Undo();
    Frames(2);
    const Shot undone = Capture("media_viewer_undone");
    EXPECT_FALSE(Reddish(undone.At(static_cast<int>(middle.x), static_cast<int>(middle.y))));
}

}  // namespace
}  // namespace quill::platform::testing
