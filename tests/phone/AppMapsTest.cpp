/*
 * Drives the map app with simulated pointer, wheel and touch input and checks where the map image
 * ends up and how far it is scaled. Start loads a scene whose map width can be chosen and opens
 * the app; Step sets the pointer and then runs one frame, so that the app can react to it. Zoom
 * and position belong together: the zoom decides how far the map may be moved, so tests that pan
 * set the zoom before they drag.
 */
#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "phone/apps/AppMaps.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace quill::testing {
namespace {

using namespace platform;

// A 400 x 300 map in the middle of the canvas.
constexpr const char* kMapsScene = R"(
    { "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Maps", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        "components": [ { "type": "AppMaps", "appName": "Maps", "mapImage": { "ref": "map" } } ],
        "children": [ { "name": "map", "rect": { "sizeDelta": [%W%, 300] },
                        "components": [ { "type": "Image", "sprite": "plan.png" } ] } ] } ] })";

class Maps : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Input::Reset();
    }
    void Start(int width = 400) {
        std::string scene = kMapsScene;
        // The 3 is the length of the placeholder %W%, which has to become a number before the
        // scene is parsed.
        scene.replace(scene.find("%W%"), 3, std::to_string(width));
        Load(scene);
        Frames(1);
        app = Find("/Canvas/Maps")->GetComponent<AppMaps>();
        ASSERT_NE(app, nullptr);
        app->RunApp();
        Frames(1);
    }
    static Vector2 At(float x, float y) {
        return {static_cast<float>(Screen::width()) * 0.5f + x,
                static_cast<float>(Screen::height()) * 0.5f + y};
    }
    void Step(Vector2 at, bool down) {
        Input::SetPointer(at);
        Input::SetButton(0, down);
        Frames(1);
    }
    // A held drag from the centre by (dx, dy) in five moves, then a release and a rest.
    void Drag(float dx, float dy) {
        Step(At(0, 0), true);
        // The multiplication by the float comes first, so nothing is lost to integer division: dx
        // = 2000 gives 400, 800 and so on up to 2000.
        for (int i = 1; i <= 5; ++i) Step(At(dx * i / 5, dy * i / 5), true);
        Step(At(dx, dy), false);
        Frames(20);
    }
    Vector3 MapPosition() { return Find("/Canvas/Maps/map")->transform()->localPosition(); }
    Transform* Map() { return Find("/Canvas/Maps/map")->transform(); }

    AppMaps* app = nullptr;
};

TEST_F(Maps, PansWithinHalfItsSizePerStepOfZoomAndStaysCentredAtOne) {
    struct Case {
        float zoom, dx, dy;
        Vector2 expected;
    };
    // The reach per axis is (zoom - 1) x half the map: 400 x 300 gives 200 x 150 per step.
    const Case cases[] = {
        {1.0f, 500.0f, -300.0f, {0, 0}},
        {3.0f, 2000.0f, 0.0f, {400, 0}},
        {3.0f, -2000.0f, 2000.0f, {-400, 300}},
    };
    // At zoom 3 the reach is 2 x 200 = 400 across and 2 x 150 = 300 up, far less than the drags of
    // 2000, so the map must stop at the edge. At zoom 1 the reach is zero.
    for (const Case& c : cases) {
        Start();
        app->SetZoomFactor(c.zoom);
        // A drag leaves a glide behind; the clamp holds it wherever it ends.
        Drag(c.dx, c.dy);
        const Vector3 at = MapPosition();
        EXPECT_NEAR(at.x, c.expected.x, 1e-3f) << c.zoom << " " << c.dx;
        EXPECT_NEAR(at.y, c.expected.y, 1e-3f) << c.zoom << " " << c.dy;
        EXPECT_FLOAT_EQ(Map()->localScale().x, c.zoom);
    }
}

TEST_F(Maps, TheWheelAndAPinchZoomBetweenOneAndTheLargest) {
    Start();
    app->SetMaxZoom(6.0f);
    Input::AddScroll(15.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(app->zoomFactor(), 6.0f);
    Input::AddScroll(-30.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(app->zoomFactor(), 1.0f);
    // Two touches moving 100 pixels further apart zoom in by one and do not pan.
    Input::SetTouch(0, At(-50, 0));
    Input::SetTouch(1, At(50, 0));
    // This frame gives the app the starting distance of 100. The next one sees 200 while the point
    // midway between the fingers has not moved, so there is zoom but no pan.
    Frames(1);
    Input::SetTouch(0, At(-100, 0));
    Input::SetTouch(1, At(100, 0));
    Frames(1);
    EXPECT_NEAR(app->zoomFactor(), 2.0f, 1e-4f);
    EXPECT_EQ(MapPosition(), Vector3::zero);
}

TEST_F(Maps, ReopeningKeepsTheZoomAndPositionAndOpeningClearsTheBadge) {
    Start();
    app->SetZoomFactor(3.0f);
    Drag(-2000.0f, 0.0f);
    const Vector3 before = MapPosition();
    ASSERT_NEAR(before.x, -400.0f, 1e-3f);
    app->QuitApp();
    Frames(3);
    // Raised while the app is closed, so that opening it is what has to clear the badge.
    app->notification = true;
    app->RunApp();
    Frames(2);
    EXPECT_FALSE(app->notification);
    EXPECT_FLOAT_EQ(app->zoomFactor(), 3.0f);
    EXPECT_NEAR(MapPosition().x, before.x, 1e-3f);
}

TEST_F(Maps, AMapSizedAfterCreationTakesItsBoundsThen) {
    Start(0);
    app->SetZoomFactor(3.0f);
    Drag(300.0f, 0.0f);
    // No size, no reach.
    EXPECT_NEAR(MapPosition().x, 0.0f, 1e-3f);
    dynamic_cast<RectTransform*>(Map())->sizeDelta = {400, 300};
    // A frame passes with the new size before the drag, after which the reach is (3 - 1) x 200 =
    // 400.
    Frames(1);
    Drag(2000.0f, 0.0f);
    EXPECT_NEAR(MapPosition().x, 400.0f, 1e-3f);
}

TEST_F(Maps, ANewPlanStartsOverAndAMissingPictureOnlyLogs) {
    Start();
    app->SetZoomFactor(3.0f);
    Drag(2000.0f, 0.0f);
    // Unlike reopening the app, showing a new plan resets both zoom and position.
    app->ShowMap("sprites/maps/basement.png");
    Frames(1);
    EXPECT_EQ(Find("/Canvas/Maps/map")->GetComponent<Image>()->sprite, "sprites/maps/basement.png");
    EXPECT_FLOAT_EQ(app->zoomFactor(), 1.0f);
    EXPECT_EQ(MapPosition(), Vector3::zero);

    // This app has no mapImage, so ShowMap has nothing to put the picture on; the log line names
    // the object by its path.
    Load(R"({ "name": "Maps", "components": [ { "type": "AppMaps" } ] })");
    Frames(1);
    AppMaps* bare = Find("/Maps")->GetComponent<AppMaps>();
    bare->RunApp();
    bare->ShowMap("x.png");
    Frames(2);
    bool logged = false;
    for (auto& line : Log::Lines()) logged |= line.find("/Maps: no mapImage") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace quill::testing
