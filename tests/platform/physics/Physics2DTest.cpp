/*
 * Covers the 2D side of physics: which collider lies under a point, and how bodies move and are
 * stopped. Point queries look at transformed shapes, hierarchy order, layers and active state.
 * Moves are only requested by MovePosition and take effect when a frame runs the physics step, so
 * the tests ask, run a frame, then read the position. The last tests check that solid colliders
 * hold a body back without trapping it or letting it creep in.
 */
#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace quill::platform::testing {
namespace {

using Points2D = EngineTest;
using Bodies2D = EngineTest;

// An empty string stands for no hit, so a table of cases can list misses beside names.
std::string NameAt(Vector2 point, int mask = Physics2D::AllLayers) {
    Collider2D* found = Physics2D::OverlapPoint(point, mask);
    return found ? found->gameObject()->name : "";
}

TEST_F(Points2D, ShapesFollowOffsetTurnAndScale) {
    // Turned a quarter about Z and stretched along its own X: the box stands upright from
    // (2.5, 0) to (3.5, 4).
    GameObject* tall = scene->CreateGameObject("box");
    tall->transform()->SetPosition({3, 0, 7});
    tall->transform()->SetEulerAngles({0, 0, 90});
    tall->transform()->SetLocalScale({2, 1, 1});
    auto* box = tall->AddComponent<BoxCollider2D>();
    box->offset = {1, 0};
    // Local scale doubles the X offset to 2 and the width to 4. The quarter turn then points both
    // upwards, putting the centre at (3, 2).
    box->size = {2, 1};
    // Offset and radius stretched threefold: a circle of 1.5 around (-3, 3).
    GameObject* round = scene->CreateGameObject("circle");
    round->transform()->SetPosition({-3, 0, 0});
    round->transform()->SetLocalScale({1, 3, 1});
    // The radius is left at its default. Scale is uneven, yet the shape stays a circle: the larger
    // factor, 3, applies in every direction, so (-1.6, 3), 1.4 to the side, is inside.
    round->AddComponent<CircleCollider2D>()->offset = {0, 1};

    // Points lie just inside and just outside the borders, and (3.5, 2) on the edge counts as a
    // hit. (5, 0) and (-3, 0) would hit if the turn or the offset were ignored.
    const std::pair<Vector2, const char*> cases[] = {
        {{3, 2}, "box"},        {{3, 3.9f}, "box"}, {{3.5f, 2}, "box"}, {{2.6f, 0.1f}, "box"},
        {{3, 4.1f}, ""},        {{3.6f, 2}, ""},    {{5, 0}, ""},       {{-3, 4.4f}, "circle"},
        {{-1.6f, 3}, "circle"}, {{-3, 1.4f}, ""},   {{-3, 0}, ""},
    };
    for (auto& [point, expected] : cases) {
        EXPECT_EQ(NameAt(point), expected) << point.x << ", " << point.y;
    }
}

TEST_F(Points2D, TopmostIsTheLastInHierarchyOrder) {
    // All the boxes are 4 by 4 around the origin, so only order and state can decide between them.
    auto add = [&](const char* name, Transform* parent = nullptr) {
        GameObject* object = scene->CreateGameObject(name, parent);
        object->AddComponent<BoxCollider2D>()->size = {4, 4};
        return object;
    };
    GameObject* over = add("over");
    GameObject* under = add("under");
    GameObject* child = add("child", under->transform());
    // Created first but moved to the end, over shows that sibling order counts and not the order
    // of creation.
    over->transform()->SetAsLastSibling();
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapPointAll({0, 0})) names.push_back(c->gameObject()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"under", "child", "over"}));
    EXPECT_EQ(NameAt({0, 0}), "over");

    // The steps build on each other: with over disabled the child is on top, and with the UI layer
    // masked out its parent is.
    over->GetComponent<Collider2D>()->SetEnabled(false);
    EXPECT_EQ(NameAt({0, 0}), "child");
    child->layer = LayerMask::NameToLayer("UI");
    EXPECT_EQ(NameAt({0, 0}, ~LayerMask::GetMask("UI")), "under");
    // This query uses no mask, so the child would be found if it were still active; switching off
    // the parent takes it along.
    under->SetActive(false);
    EXPECT_EQ(NameAt({0, 0}), "");
}

TEST_F(Bodies2D, MovePositionLandsAtTheNextPhysicsStepKeepingDepth) {
    GameObject* block = scene->CreateGameObject("block");
    block->transform()->SetPosition({0, 0, 5});
    block->AddComponent<BoxCollider2D>();
    auto* body = block->AddComponent<Rigidbody2D>();
    body->MovePosition({1, 1});
    // A second request before the step replaces the first, and neither shows in the position until
    // the step has run.
    body->MovePosition({2, 3});
    EXPECT_EQ(body->position(), Vector2(0, 0));
    Frames(1);
    EXPECT_EQ(body->position(), Vector2(2, 3));
    // Moving in the plane leaves the object's Z untouched.
    EXPECT_FLOAT_EQ(block->transform()->position().z, 5.0f);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 3})->attachedRigidbody(), body);

    body->MovePosition({9, 9});
    // Switching the body off discards the waiting move, and switching it on again does not bring
    // it back.
    body->SetEnabled(false);
    body->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(body->position(), Vector2(2, 3));
}

// A unit block at `start` sent by `move` against a wall standing from x 2.5 to 3.5 (and a
// small circle of radius 0.5 at (0, 4) for the round cases).
struct BlockedMove {
    // Printed with a failing case, so that the row can be told from the others.
    const char* what;
    Vector2 start, move, expected;
    // Rows are filled by position, so one that needs a later flag must spell out those before it,
    // as the round cases do.
    bool kinematic = false, triggerWall = false, roundBlock = false;
};

TEST_F(Bodies2D, MovesStopAtCollidersAxisByAxis) {
    // The wall's near face is at 2.5 and the block reaches 0.5 from its centre, so its centre
    // stops at 2. Each axis is cut separately: {3, 2} ends at (2, 2). The circle's lowest point is
    // at 3.5, which stops a block coming from below at 3. A block at 2.8 already overlaps the wall
    // and moves freely, so it cannot get stuck. At height 6 it passes over the wall, which ends at
    // 5.
    const BlockedMove cases[] = {
        {"stopped at the wall", {0, 0}, {3, 0}, {2, 0}},
        {"slides along the wall", {0, 0}, {3, 2}, {2, 2}},
        {"a big step does not pass through", {0, 0}, {9, 0}, {2, 0}},
        {"resting against it, pushed in", {2, 0}, {1, 0}, {2, 0}},
        {"resting against it, drawn away", {2, 0}, {-1, 0.5f}, {1, 0.5f}},
        {"resting against it, along it", {2, 0}, {0, -3}, {2, -3}},
        {"kinematic bodies go anywhere", {0, 0}, {3, 0}, {3, 0}, true},
        {"a trigger holds nothing", {0, 0}, {3, 0}, {3, 0}, false, true},
        {"deep inside, it can get out", {2.8f, 0}, {-2.8f, 0}, {0, 0}},
        {"deep inside, it is not held", {2.8f, 0}, {1, 0}, {3.8f, 0}},
        {"over the wall's end", {0, 6}, {3, 0}, {3, 6}},
        {"a box meets the circle", {0, 2}, {0, 3}, {0, 3}},
        {"a circle meets the circle", {0, 1}, {0, 3}, {0, 3}, false, false, true},
        {"a circle meets the wall", {0, 0}, {3, 0}, {2, 0}, false, false, true},
    };
    for (const BlockedMove& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene per case keeps earlier walls and blocks out of the way. The fixture's
        // pointer must be updated, as the objects below are created through it.
        scene = &Engine::NewScene();
        GameObject* wall = scene->CreateGameObject("wall");
        wall->transform()->SetPosition({3, 0, 0});
        auto* wallBox = wall->AddComponent<BoxCollider2D>();
        wallBox->size = {1, 10};
        wallBox->isTrigger = c.triggerWall;
        GameObject* ball = scene->CreateGameObject("ball");
        ball->transform()->SetPosition({0, 4, 0});
        ball->AddComponent<CircleCollider2D>();
        GameObject* block = scene->CreateGameObject("block");
        // Depth differs from the wall's 0 on purpose; collisions in 2D ignore it.
        block->transform()->SetPosition({c.start.x, c.start.y, 1});
        // On a child, as a block's sprite and collider may sit below its body.
        GameObject* shape = scene->CreateGameObject("shape", block->transform());
        if (c.roundBlock)
            shape->AddComponent<CircleCollider2D>();
        else
            shape->AddComponent<BoxCollider2D>();
        auto* body = block->AddComponent<Rigidbody2D>();
        body->isKinematic = c.kinematic;
        body->MovePosition(c.start + c.move);
        Frames(1);
        EXPECT_NEAR(body->position().x, c.expected.x, 2e-3f);
        EXPECT_NEAR(body->position().y, c.expected.y, 2e-3f);
    }
}

TEST_F(Bodies2D, AStoppedBodyStaysOutsideStepAfterStep) {
    GameObject* wall = scene->CreateGameObject("wall");
    wall->transform()->SetPosition({3, 0, 0});
    wall->AddComponent<BoxCollider2D>()->size = {1, 10};
    GameObject* block = scene->CreateGameObject("block");
    block->AddComponent<BoxCollider2D>();
    auto* body = block->AddComponent<Rigidbody2D>();
    // Small pushes into the wall and along it, as a held drag gives them frame by frame.
    for (int i = 0; i < 200; ++i) {
        // Each request starts from where the body ended up, so a tiny error per step would add up.
        // 200 pushes of 0.037 come to 7.4, far more than the 2 units to the wall, so most of them
        // press against it.
        body->MovePosition(body->position() + Vector2(0.037f, i % 2 ? 0.013f : -0.011f));
        Frames(1);
    }
    // The upper bound catches creeping into the wall, the lower one a body that halts early or
    // gets pushed back.
    EXPECT_LE(body->position().x, 2.0f + 2e-4f);
    EXPECT_GT(body->position().x, 1.99f);
}

}  // namespace
}  // namespace quill::platform::testing
