/*
 * Checks when a renderer counts as visible to an enabled camera, and how its world bounds follow
 * mesh, scale, rotation and position. The fixture places one cube 10 units in front of one camera
 * and puts a Watcher on the cube's object. A visibility test changes something, runs frames, then
 * compares isVisible() and the Watcher's ordered log with what it expects. A change shows only
 * once a frame has run, so Frames() has to come between the change and the check. The bounds test
 * needs no frame, because it reads bounds() directly.
 */
#include <string>
#include <vector>

#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

namespace quill::platform::testing {

namespace {

// Writes down the visibility events its object receives.
class Watcher : public Behaviour {
public:
    std::vector<std::string> events;
    void OnBecameVisible() override { events.push_back("visible"); }
    void OnBecameInvisible() override { events.push_back("invisible"); }
};

using Events = std::vector<std::string>;

class VisibilityTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        camera = MakeCamera("Camera");
        cube = MakeAt<MeshRenderer>("Cube", {0, 0, 10});
        watcher = cube->gameObject()->AddComponent<Watcher>();
    }
    void MoveTo(const Vector3& position) { cube->transform()->SetPosition(position); }

    // Plain pointers that the fixture never deletes. Once a test has destroyed the cube's object,
    // it must leave cube and watcher alone.
    Camera* camera = nullptr;
    MeshRenderer* cube = nullptr;
    Watcher* watcher = nullptr;
};

TEST_F(VisibilityTest, ReportsARendererEnteringAndLeavingTheView) {
    EXPECT_FALSE(cube->isVisible()) << "nothing is seen before the first frame";
    struct Step {
        Vector3 position;
        bool visible;
        // The whole log since the test began, not just what this step adds.
        Events events;
    };
    // Events mark changes, not frames. The second step moves the cube but keeps it in view, and
    // the fourth goes from behind the camera to far off to the side, so neither adds an entry.
    const Step steps[] = {
        {{0, 0, 10}, true, {"visible"}},
        {{3, -2, 50}, true, {"visible"}},
        {{0, 0, -10}, false, {"visible", "invisible"}},
        {{500, 0, 10}, false, {"visible", "invisible"}},
        {{0, 0, 10}, true, {"visible", "invisible", "visible"}},
    };
    for (const Step& step : steps) {
        MoveTo(step.position);
        Frames(1);
        EXPECT_EQ(cube->isVisible(), step.visible) << ::testing::PrintToString(step.position);
        EXPECT_EQ(watcher->events, step.events) << ::testing::PrintToString(step.position);
    }
}

TEST_F(VisibilityTest, BoundsAgainstTheEdgesOfTheView) {
    // At depth 10 the view's right edge is at x = 10 tan 30° × 16/9 ≈ 10.26.
    struct Case {
        PrimitiveType mesh;
        Vector3 position;
        bool visible;
    };
    // The unit cube at x = 10.5 starts at x = 10, inside the edge, while the one at 13 starts at
    // 12.5. The plane at 13 reaches back to x = 8, the one at 30 only to 25. In depth, the cube at
    // -0.4 ends at 0.1 and the one at 1001 starts at 1000.5.
    const Case cases[] = {
        {PrimitiveType::cube, {10.5f, 0, 10}, true},  // overlaps the edge
        {PrimitiveType::cube, {13, 0, 10}, false},
        {PrimitiveType::plane, {13, 0, 10}, true},  // 10 wide, reaches back into view
        {PrimitiveType::plane, {30, 0, 10}, false},
        {PrimitiveType::cube, {0, 0, -0.4f}, false},  // wholly behind the near plane
        {PrimitiveType::cube, {0, 0, 0.5f}, true},    // straddles it
        {PrimitiveType::cube, {0, 0, 999}, true},
        {PrimitiveType::cube, {0, 0, 1001}, false},  // beyond the far plane
    };
    for (const Case& c : cases) {
        // One cube serves all cases, so both its mesh and its position are set anew before the
        // frame.
        cube->mesh = c.mesh;
        MoveTo(c.position);
        Frames(1);
        EXPECT_EQ(cube->isVisible(), c.visible) << ::testing::PrintToString(c.position);
    }
}

TEST_F(VisibilityTest, ADisabledRendererIsNotVisibleAndSaysSo) {
    Frames(1);
    cube->SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(cube->isVisible());
    EXPECT_EQ(watcher->events, (Events{"visible", "invisible"}));
    // Further frames while disabled must not repeat "invisible"; the final log would show the
    // extra entries.
    Frames(2);
    cube->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(cube->isVisible());
    EXPECT_EQ(watcher->events, (Events{"visible", "invisible", "visible"}));
}

TEST_F(VisibilityTest, OnlyEnabledCamerasSee) {
    Frames(1);
    camera->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(watcher->events, (Events{"visible", "invisible"}));
    // Turned 180° about y, this camera looks back along -z from z = 20 and has the cube 10 units
    // ahead. The first camera is still disabled, so only this one can make the cube visible.
    MakeCamera("Rear", {0, 0, 20}, {0, 180, 0}, "Untagged");
    Frames(1);
    EXPECT_TRUE(cube->isVisible()) << "any enabled camera counts, tagged or not";
}

TEST_F(VisibilityTest, ADeactivatedObjectLosesVisibilityWithoutACallback) {
    Frames(1);
    cube->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_FALSE(cube->isVisible());
    // Unlike disabling the renderer, deactivating the object clears isVisible() without an
    // "invisible" event.
    EXPECT_EQ(watcher->events, (Events{"visible"}));
    cube->gameObject()->SetActive(true);
    Frames(1);
    // Two "visible" entries in a row: a listener can't count on the events coming in pairs.
    EXPECT_EQ(watcher->events, (Events{"visible", "visible"}));
}

TEST_F(VisibilityTest, CallbacksMayDestroyAndCreateObjects) {
    // The way an off-screen object removes itself.
    class DestroyOffScreen : public Behaviour {
    public:
        void OnBecameInvisible() override { Destroy(gameObject()); }
    };
    cube->gameObject()->AddComponent<DestroyOffScreen>();
    Frames(1);
    MoveTo({0, 0, -10});
    Frames(1);
    // The object destroyed from inside its own callback is gone by the end of that same frame, so
    // the path no longer finds it.
    EXPECT_EQ(scene->Find("/Cube"), nullptr);
    // A renderer made afterwards must still be picked up by the next frame, which shows that the
    // removal did not upset the visibility pass.
    auto* spawned = MakeAt<MeshRenderer>("Spawned", {0, 0, 5});
    Frames(1);
    EXPECT_TRUE(spawned->isVisible());
}

TEST_F(VisibilityTest, WorldBoundsFollowTheTransform) {
    struct Case {
        PrimitiveType mesh;
        Vector3 scale;
        Vector3 euler;
        Vector3 size;
    };
    // Sizes are those of the axis-aligned box around the turned mesh. A cube scaled to 2 along x
    // and turned 90° about y has its long side on z, giving {1, 1, 2}. The cylinder is 2 tall, so
    // 90° about z lays that height along x. A unit cube at 45° measures 2 × cos 45° ≈ 1.41421
    // across.
    const Case cases[] = {
        {PrimitiveType::cube, {2, 1, 1}, {0, 90, 0}, {1, 1, 2}},
        {PrimitiveType::sphere, {3, 3, 3}, {0, 0, 0}, {3, 3, 3}},
        {PrimitiveType::plane, {1, 1, 1}, {0, 0, 0}, {10, 0, 10}},
        {PrimitiveType::quad, {1, 1, 1}, {90, 0, 0}, {1, 0, 1}},
        {PrimitiveType::cylinder, {1, 1, 1}, {0, 0, 90}, {2, 1, 1}},
        {PrimitiveType::capsule, {1, 0.5f, 1}, {0, 0, 0}, {1, 1, 1}},
        {PrimitiveType::cube, {1, 1, 1}, {0, 45, 0}, {1.41421f, 1, 1.41421f}},
    };
    for (const Case& c : cases) {
        cube->mesh = c.mesh;
        cube->transform()->SetLocalScale(c.scale);
        cube->transform()->SetEulerAngles(c.euler);
        const Bounds bounds = cube->bounds();
        EXPECT_TRUE(Near(bounds.size(), c.size)) << static_cast<int>(c.mesh);
        // Scaling and turning happen about the object's position, so the centre stays put in all
        // cases.
        EXPECT_TRUE(Near(bounds.center, Vector3(0, 0, 10)));
    }

    auto* sprite = MakeAt<SpriteRenderer>("Sprite", {1, 2, 3});
    sprite->size = {2, 4};
    EXPECT_TRUE(Near(sprite->bounds().size(), Vector3(2, 4, 0)));

    // The longest line sets the width: "line" has 4 characters, each 1 wide at characterSize 2,
    // and two lines of height 2 make 4.
    auto* text = MakeAt<TextMesh>("Label", {0, 0, 0});
    text->text = "ab\nline";
    text->characterSize = 2;
    EXPECT_TRUE(Near(text->bounds().size(), Vector3(4, 4, 0))) << "4 characters of 2 lines";

    auto* line = MakeAt<LineRenderer>("Line", {5, 0, 0});
    line->positions = {{0, 0, 0}, {2, 1, 0}};
    line->startWidth = 0.2f;
    EXPECT_TRUE(Near(line->bounds().center, Vector3(1, 0.5f, 0))) << "world-space points";
    // The width adds half of 0.2 on every side: 2 + 0.2, 1 + 0.2 and 0 + 0.2.
    EXPECT_TRUE(Near(line->bounds().size(), Vector3(2.2f, 1.2f, 0.2f)));
    line->useWorldSpace = false;
    // The object's x of 5 is now added to the points' centre of 1.
    EXPECT_TRUE(Near(line->bounds().center, Vector3(6, 0.5f, 0))) << "points move with the object";
}

}  // namespace

}  // namespace quill::platform::testing
