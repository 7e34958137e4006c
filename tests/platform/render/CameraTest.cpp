/*
 * Checks a camera's conversions between world, viewport and screen on a 1600 x 900 screen, then
 * which cameras count as main or live, and last a camera that draws into an image on a canvas.
 * Expected values come from plain trigonometry or from a second route through the camera, such as
 * its matrices or the inverse conversion. Screen points have their origin at the bottom left, and
 * their z is the distance ahead of the camera in world units.
 */
#include <cmath>
#include <vector>

#include "platform/engine/SceneLoader.h"
#include "platform/render/RenderTestSupport.h"

namespace quill::platform::testing {

namespace {

using CameraTest = RenderTest;

// Half the vertical field of view is 30 degrees, so at distance d the view reaches d * kTan30
// above and below its centre.
const float kTan30 = std::tan(30.0f * Mathf::Deg2Rad);
const float kAspect = 1600.0f / 900.0f;

// A point given in the camera's own frame (x right, y up, z ahead), placed in the world.
Vector3 InView(const Camera* camera, const Vector3& view) {
    // The offset is rotated before the position is added, so expected screen points do not depend
    // on where the camera stands or looks.
    return camera->transform()->position() + camera->transform()->rotation() * view;
}

TEST_F(CameraTest, PerspectiveMapsTheFieldOfViewEdgesOntoTheScreenEdges) {
    // Moved and turned away from the origin, so a conversion that left out the camera's position
    // or rotation would fail.
    Camera* camera = MakeCamera("Eye", {1, 2, 3}, {10, 90, 0});
    struct Case {
        Vector3 view;
        Vector3 screen;
    };
    for (float d : {0.5f, 4.0f, 250.0f}) {
        // At d = 4 the half height is 2.31 and the half width 4.11. The last case goes half that
        // far right and down: 800 + 400 = 1200 and 450 - 225 = 225.
        const float h = d * kTan30, w = h * kAspect;
        const Case cases[] = {
            {{0, 0, d}, {800, 450, d}}, {{0, h, d}, {800, 900, d}},
            {{0, -h, d}, {800, 0, d}},  {{w, 0, d}, {1600, 450, d}},
            {{-w, h, d}, {0, 900, d}},  {{w / 2, -h / 2, d}, {1200, 225, d}},
        };
        for (const Case& c : cases) {
            EXPECT_TRUE(Near(camera->WorldToScreenPoint(InView(camera, c.view)), c.screen, 0.05f))
                << "view " << ::testing::PrintToString(c.view);
        }
    }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeightAtAnyDistance) {
    Camera* camera = MakeCamera("Eye", {0, 5, -3}, {0, 0, 0});
    camera->orthographic = true;
    camera->orthographicSize = 2.5f;
    for (float d : {1.0f, 40.0f}) {
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(InView(camera, {0, 2.5f, d})), {800, 900, d}));
        // Half the width is 2.5 * 16 / 9 = 4.44, so this is the bottom left corner, at either
        // distance.
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(InView(camera, {-2.5f * kAspect, -2.5f, d})),
                         {0, 0, d}));
        EXPECT_TRUE(Near(camera->ViewportToWorldPoint({1, 0.5f, d}),
                         InView(camera, {2.5f * kAspect, 0, d})));
    }
}

TEST_F(CameraTest, ScreenAndWorldRoundTripBothWays) {
    Camera* camera = MakeCamera("Eye", {-4, 1.6f, 7}, {-20, 215, 5});
    const std::vector<Vector3> screenPoints = {
        {0, 0, 0.3f}, {800, 450, 10}, {1599, 3, 2}, {37, 880, 600}};
    // The last point lies behind the camera, so the round trip must also hold for a negative
    // depth.
    const std::vector<Vector3> worldPoints = {{0, 0, 0}, {-10, 3, -2}, {5, -1, 20}};
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        for (const Vector3& screen : screenPoints) {
            // The tolerance here is in pixels; in the world loop below it is in world units.
            EXPECT_TRUE(
                Near(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen, 0.01f))
                << ::testing::PrintToString(screen) << (orthographic ? " orthographic" : "");
        }
        for (const Vector3& world : worldPoints) {
            EXPECT_TRUE(
                Near(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(world)), world, 1e-3f))
                << ::testing::PrintToString(world) << (orthographic ? " orthographic" : "");
        }
    }
}

TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
    Camera* camera = MakeCamera("Eye", {2, 3, -6}, {15, -40, 0});
    camera->nearClipPlane = 0.5f;
    camera->farClipPlane = 80;
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        // Taken again for each mode, since the projection changes with it. The right-hand matrix
        // applies first: world to camera, then projection.
        const Matrix4x4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
        for (const Vector3& world : {Vector3(1, 2, 3), Vector3(-3, 4, 10), Vector3(2, 3, 20)}) {
            const Vector3 ndc = viewProjection.MultiplyPoint(world);
            const Vector3 viewport = camera->WorldToViewportPoint(world);
            // Normalised coordinates run from -1 to 1 and the viewport from 0 to 1, hence the half
            // scale and offset: -1 gives 0, and 1 gives 1.
            EXPECT_NEAR(viewport.x, ndc.x * 0.5f + 0.5f, 1e-4f);
            EXPECT_NEAR(viewport.y, ndc.y * 0.5f + 0.5f, 1e-4f);
            // The viewport's z is the depth in camera space, positive ahead, and not the projected
            // depth.
            EXPECT_NEAR(viewport.z, camera->worldToCameraMatrix().MultiplyPoint3x4(world).z, 1e-4f);
            EXPECT_TRUE(Near(camera->cameraToWorldMatrix().MultiplyPoint3x4(
                                 camera->worldToCameraMatrix().MultiplyPoint3x4(world)),
                             world));
        }
    }
}

TEST_F(CameraTest, RaysLeaveTheNearPlaneThroughThePixel) {
    Camera* camera = MakeCamera("Eye", {0, 1, 0}, {0, 90, 0});
    const Vector3 forward = camera->transform()->forward();

    const Ray centre = camera->ScreenPointToRay({800, 450});
    // The ray starts on the near plane, 0.3 ahead of the camera, and not at the camera itself.
    EXPECT_TRUE(Near(centre.origin, Vector3(0, 1, 0) + forward * 0.3f));
    EXPECT_TRUE(Near(centre.direction, forward));

    const Ray top = camera->ScreenPointToRay({800, 900});
    EXPECT_NEAR(Vector3::Angle(top.direction, forward), 30.0f, 1e-2f) << "half the field of view";
    EXPECT_GT(top.direction.y, 0.0f);
    // GetPoint measures along the slanted ray, while a screen point's z measures along the view.
    // Ten units at 30 degrees advance 10 * cos 30 = 8.66, which with the near plane's 0.3 gives a
    // depth of 8.96.
    EXPECT_TRUE(Near(
        top.GetPoint(10),
        camera->ScreenToWorldPoint({800, 900, 0.3f + 10 * std::cos(30 * Mathf::Deg2Rad)}), 1e-3f));

    camera->orthographic = true;
    const Ray corner = camera->ViewportPointToRay({1, 0});
    EXPECT_TRUE(Near(corner.direction, forward)) << "orthographic rays run along the view";
    // Without perspective the origin shifts with the pixel while the direction stays the same.
    EXPECT_TRUE(Near(corner.origin, camera->ViewportToWorldPoint({1, 0, 0.3f})));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr) << "no camera";
    // Created first, so it would be found first if the tag were not checked. The cameras made
    // without a tag argument count as main cameras.
    Camera* untagged = MakeCamera("Untagged", {}, {}, "Untagged");
    Camera* first = MakeCamera("First");
    Camera* second = MakeCamera("Second");
    EXPECT_EQ(Camera::main(), first);

    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr) << "the untagged camera never counts";
    first->SetEnabled(true);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), nullptr) << "the tag is read at every call";

    scene->DestroyImmediate(untagged->gameObject());
    // First is still enabled and active but has lost its tag, so Second is the one left to find.
    second->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(CameraTest, AllCamerasAreTheLiveOnesInDepthOrder) {
    Camera* back = MakeCamera("Back");
    Camera* overlay = MakeCamera("Overlay");
    Camera* off = MakeCamera("Off");
    // Made last and given no depth, yet expected between Back at -1 and Overlay at 5, so the order
    // cannot be that of creation.
    Camera* world = MakeCamera("World");
    back->depth = -1;
    overlay->depth = 5;
    off->depth = 0;
    off->SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{back, world, overlay}));
    Destroy(overlay->gameObject());
    // Destroy is given a frame to take effect before the list is read again.
    Frames(1);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{back, world}));
}

}  // namespace

}  // namespace quill::platform::testing

namespace quill::platform::testing {
namespace {

using CameraIntoImage = RenderTest;

// A camera drawing into a 400 x 200 image whose centre is at (900, 400) on the screen: its
// conversions go through the image; without the image, through the whole screen.
TEST_F(CameraIntoImage, ConvertsThroughTheImagesPlaceOnTheScreen) {
    std::string error;
    // The anchors put the image at the screen's centre, (800, 450), and the offset moves it to
    // (900, 400), so it covers x 700 to 1100 and y 300 to 500. Orthographic size 2 spreads 4 world
    // units over 200 pixels, or 50 pixels a unit.
    ASSERT_TRUE(SceneLoader::LoadText(*scene, R"({ "format": "quillmire-scene/1", "objects": [
        { "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [
          { "name": "view", "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
              "anchoredPosition": [100, -50], "sizeDelta": [400, 200] },
            "components": [ { "type": "RawImage" } ] } ] },
        { "name": "Lens", "transform": { "position": [0, 0, -5] },
          "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 2,
                            "targetImage": { "ref": "/Canvas/view", "component": "RawImage" } } ] } ] })",
                                      "test.json", &error))
        << error;
    Frames(1);
    Camera* camera = scene->Find("/Lens")->GetComponent<Camera>();
    EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
    // World (4, 2) is 200 pixels right and 100 up from the image's centre: (1100, 500), its top
    // right corner.
    const std::pair<Vector2, Vector2> cases[] = {
        {{0, 0}, {900, 400}}, {{4, 2}, {1100, 500}}, {{-2, -1}, {800, 350}}, {{-4, 2}, {700, 500}}};
    for (const auto& [world, screen] : cases) {
        const Vector3 shown = camera->WorldToScreenPoint({world.x, world.y, 0});
        EXPECT_NEAR(shown.x, screen.x, 1e-3f);
        EXPECT_NEAR(shown.y, screen.y, 1e-3f);
        // The camera stands at z = -5, so a depth of 5 lands back on the plane z = 0 that the
        // points came from.
        const Vector3 back = camera->ScreenToWorldPoint({screen.x, screen.y, 5});
        EXPECT_NEAR(back.x, world.x, 1e-4f);
        EXPECT_NEAR(back.y, world.y, 1e-4f);
    }
    const Ray ray = camera->ScreenPointToRay({1100, 500});
    EXPECT_NEAR(ray.origin.x, 4.0f, 1e-4f);
    EXPECT_NEAR(ray.origin.y, 2.0f, 1e-4f);

    // Clearing the image takes effect at once, with no frame in between: the aspect is the
    // screen's again and the world origin returns to its centre.
    camera->targetImage = nullptr;
    EXPECT_FLOAT_EQ(camera->aspect(), 1600.0f / 900.0f);
    const Vector3 whole = camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(whole.x, 800.0f, 1e-3f);
    EXPECT_NEAR(whole.y, 450.0f, 1e-3f);
}

}  // namespace
}  // namespace quill::platform::testing
