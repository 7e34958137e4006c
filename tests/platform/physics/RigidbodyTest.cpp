/*
 * Runs scenes frame by frame at a fixed step and checks where bodies end up: in free fall, at rest
 * on solid colliders, passing through triggers, or held still by their settings. Expected heights
 * follow from the fall formula and from the distance between an object's origin and the bottom of
 * its colliders. The later tests add the body after the scene has started running, including from
 * a tween's callback and on an inactive object.
 */
#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestSupport.h"
#include "platform/tween/TransformTween.h"

namespace quill::platform::testing {
namespace {

using Bodies = PhysicsTest;
// Frame counts read as time with this step: 60 frames are one second and 30 are half a second.
constexpr float kFrame = 1.0f / 60.0f;

TEST_F(Bodies, DroppedBodyFallsThroughWaterAndRestsOnTheFloor) {
    // The floor's top is at 0.5, so the crate, with half a side of 0.5, comes to rest at y 1.
    Box("floor", {}, {10, 1, 10});
    BoxCollider* water = Box("water", {{0, 1.5f, 0}}, {10, 1, 10});
    water->isTrigger = true;
    water->gameObject()->AddComponent<TriggerLog>();
    GameObject* crate = Box("crate", {{0, 5, 0}})->gameObject();
    auto* body = crate->AddComponent<Rigidbody>();

    Frames(30, kFrame);
    // Half a second of free fall covers about 1.23, from 5 to 3.77. The tolerance leaves room for
    // the error of moving in steps.
    EXPECT_NEAR(crate->transform()->position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    Frames(90, kFrame);
    EXPECT_NEAR(crate->transform()->position().y, 1.0f, 1e-4f);
    EXPECT_EQ(body->velocity, Vector3::zero);
    // There is one enter and no exit, because the water spans y 1 to 2 and the resting crate, from
    // 0.5 to 1.5, is still in it.
    EXPECT_EQ(Events(), (std::vector<std::string>{"water enter crate@0"}));

    // Taking the floor away lets it fall on.
    scene->Find("/floor")->SetActive(false);
    Frames(10, kFrame);
    // Ten frames of falling cover about 0.14, enough to pass 0.9 from the resting height of 1.
    EXPECT_LT(crate->transform()->position().y, 0.9f);
}

TEST_F(Bodies, MoveOnlyAsTheirSettingsSay) {
    struct Case {
        const char* what;
        std::function<void(Rigidbody&)> set;
        Vector3 after;  // one second from (0, 5, 0), nothing below
    };
    const Case cases[] = {
        {"kinematic", [](Rigidbody& b) { b.isKinematic = true; }, {0, 5, 0}},
        {"no gravity", [](Rigidbody& b) { b.useGravity = false; }, {0, 5, 0}},
        {"no gravity, sliding",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.velocity = {2, 0, 0};
         },
         {2, 5, 0}},
        {"disabled", [](Rigidbody& b) { b.SetEnabled(false); }, {0, 5, 0}},
    };
    for (const Case& c : cases) {
        scene = &Engine::NewScene();
        GameObject* object = Sphere("ball", {{0, 5, 0}})->gameObject();
        // The settings are applied before the first frame, so the body never takes a step with its
        // default ones.
        c.set(*object->AddComponent<Rigidbody>());
        Frames(60, kFrame);
        const Vector3 at = object->transform()->position();
        EXPECT_NEAR(at.x, c.after.x, 1e-3f) << c.what;
        EXPECT_NEAR(at.y, c.after.y, 1e-3f) << c.what;
    }

    scene = &Engine::NewScene();
    GameObject* object = Sphere("ball", {{0, 5, 0}})->gameObject();
    object->AddComponent<Rigidbody>();
    // Gravity can point up: 0.5 * 2 * 1 * 1 lifts the ball by about 1 in one second.
    Physics::gravity = {0, 2, 0};
    Frames(60, kFrame);
    EXPECT_GT(object->transform()->position().y, 5.9f);
    Time::SetTimeScale(0);
    const float frozen = object->transform()->position().y;
    Frames(10, kFrame);
    // Compared exactly, since at time scale 0 the frames still run but must not move the body at
    // all.
    EXPECT_EQ(object->transform()->position().y, frozen);
}

TEST_F(Bodies, BodyAddedAtRunTimeLandsOnTheHighestSurfaceUnderItsLowestCollider) {
    Box("floor", {}, {10, 1, 10});
    Box("table", {{0, 1, 0}}, {2, 1, 2});               // top at 1.5
    Box("shelf beside it", {{3, 2.5f, 0}}, {2, 1, 2});  // top at 3, not underneath
    // The sensor lies above the table in the body's path, but as a trigger it must not stop the
    // fall.
    Box("sensor", {{0, 2, 0}}, {2, 0.2f, 2})->isTrigger = true;
    GameObject* necklace = Object("necklace", {{0, 4, 0}});
    Box("chain", {}, {0.5f, 0.5f, 0.5f}, necklace->transform());
    auto* gem = necklace->scene()->CreateGameObject("gem", necklace->transform());
    gem->transform()->SetLocalPosition({0, -0.4f, 0});
    gem->AddComponent<SphereCollider>()->SetRadius(0.1f);  // lowest point at 3.5
    Frames(5, kFrame);
    EXPECT_FLOAT_EQ(necklace->transform()->position().y, 4.0f);

    necklace->AddComponent<Rigidbody>();
    Frames(120, kFrame);
    // The gem's bottom is 0.4 + 0.1 = 0.5 below the necklace's origin, so on the table's top at
    // 1.5 the origin rests at 2. Measured from the chain, whose bottom is 0.25 below, it would
    // rest at 1.75 with the gem sunk into the table.
    EXPECT_NEAR(necklace->transform()->position().y, 2.0f, 1e-4f);
}

// The necklace's way: lifted by a tween whose end adds the body, mid-frame, to an object whose
// colliders are its children; and a body added to an inactive object falls once it is shown.
TEST_F(Bodies, BodyAddedByATweensEndOrToAHiddenObjectFallsFromWhereItIs) {
    Box("altar", {{0, 0.5f, 0}}, {2, 1, 2});  // top at 1
    GameObject* necklace = Object("necklace", {{0, 1.2f, 0}});
    Box("gem", {}, {0.2f, 0.2f, 0.2f}, necklace->transform());  // bottom at 1.1
    // The callback holds this reference and tests it before use, so it does nothing if the
    // necklace is gone by the time the tween ends.
    Ref<GameObject> held(necklace);
    TransformTween::LocalMoveY(necklace->transform(), 0.1f, 0.5f).SetRelative().OnComplete([held] {
        if (held) held->AddComponent<Rigidbody>();
    });
    Frames(30, kFrame);
    // The tween ends in the last of these frames and adds the body there. A single step of falling
    // would already move it by about 0.003, more than the tolerance.
    EXPECT_NEAR(necklace->transform()->position().y, 1.3f, 1e-4f) << "risen, not yet falling";
    Frames(60, kFrame);
    EXPECT_NEAR(necklace->transform()->position().y, 1.1f, 1e-4f) << "on the altar";

    GameObject* hidden = Object("hidden", {{3, 4, 0}});
    Box("stone", {}, {0.2f, 0.2f, 0.2f}, hidden->transform());
    hidden->SetActive(false);
    hidden->AddComponent<Rigidbody>();
    Frames(30, kFrame);
    EXPECT_FLOAT_EQ(hidden->transform()->position().y, 4.0f);
    hidden->SetActive(true);
    Frames(30, kFrame);
    // Half a second of falling covers about 1.2, so the stone is near 2.8 if the body started when
    // the object was shown.
    EXPECT_LT(hidden->transform()->position().y, 3.0f);
}

}  // namespace
}  // namespace quill::platform::testing
