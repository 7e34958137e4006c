/*
 * Plays tweens on transforms and materials and compares them with values worked out by hand. A
 * test starts a tween, steps time with Frames, 0.1 s a frame, and reads the target, so five frames
 * are the middle of a one-second tween. TweenManager is asked along the way whether a target still
 * has tweens, which must end when they finish, are killed or lose their target. Linear easing is
 * set wherever a middle value is compared exactly.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/render/MaterialTween.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"

namespace quill::platform::testing {

namespace {

using TransformTweenTest = EngineTest;

TEST_F(TransformTweenTest, MovesOneAxisOrAllAndTargetsTheTransform) {
    Transform* head = scene->CreateGameObject("Head")->transform();
    head->SetLocalPosition({1, 1.6f, 2});
    // Two yoyo loops of one second: the way from 1.6 to 1.675 stands at 1.6375 after 5 frames and
    // is back at 1.6 after 20. x and z must not move.
    TransformTween::LocalMoveY(head, 1.675f, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // The single number 3 is the target for all three axes, so halfway from 1 the scale is 2.
    TransformTween::Scale(head, 3, 1).SetEase(Ease::Linear);
    EXPECT_TRUE(TweenManager::IsTweening(head));
    Frames(5);
    EXPECT_TRUE(Near(head->localPosition(), {1, 1.6375f, 2}, 1e-4f));
    EXPECT_TRUE(Near(head->localScale(), {2, 2, 2}));
    Frames(15);
    EXPECT_TRUE(Near(head->localPosition(), {1, 1.6f, 2}, 1e-4f)) << "yoyo back";

    Transform* body = scene->CreateGameObject("Body")->transform();
    TransformTween::Move(body, {4, 0, -4}, 1).SetEase(Ease::Linear);
    Frames(5);
    EXPECT_TRUE(Near(body->position(), {2, 0, -2}));
    // Destroyed in the middle of its move, so the tween must notice the loss at the next frame
    // instead of writing to the transform.
    scene->DestroyImmediate(body->gameObject());
    Frames(1);
    EXPECT_FALSE(TweenManager::IsTweening(body)) << "gone with its object";
    // A null target is no error: the call returns a tween that is not active.
    EXPECT_FALSE(TransformTween::LocalMove(nullptr, {1, 1, 1}, 1).IsActive());
}

TEST_F(TransformTweenTest, FastRotationTakesTheShortWayAndBeyond360TakesTheAnglesAsGiven) {
    struct Case {
        Vector3 start, to;
        RotateMode mode;
        Vector3 halfway;
    };
    // Fast from 350 to 10 turns 20 degrees up through 0, and from 10 to 350 the same way down.
    // FastBeyond360 takes the numbers literally: 350 to 10 runs down 340 degrees and is at 180
    // halfway, and 720 has made one full turn by then, which looks like 0.
    const Case cases[] = {
        {{0, 350, 0}, {0, 10, 0}, RotateMode::Fast, {0, 0, 0}},
        {{0, 10, 0}, {0, 350, 0}, RotateMode::Fast, {0, 0, 0}},
        {{0, 350, 0}, {0, 10, 0}, RotateMode::FastBeyond360, {0, 180, 0}},
        {{0, 0, 0}, {0, 720, 0}, RotateMode::FastBeyond360, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 540}, RotateMode::FastBeyond360, {0, 0, 270}},
    };
    for (const Case& c : cases) {
        Transform* wheel = scene->CreateGameObject("Wheel")->transform();
        wheel->SetLocalEulerAngles(c.start);
        TransformTween::LocalRotate(wheel, c.to, 1, c.mode).SetEase(Ease::Linear);
        Frames(5);
        EXPECT_TRUE(test::SameRotation(wheel->localRotation(), Quaternion::Euler(c.halfway)))
            << ::testing::PrintToString(c.to);
        Frames(5);
        EXPECT_TRUE(test::SameRotation(wheel->localRotation(), Quaternion::Euler(c.to)));
    }

    Transform* parent = scene->CreateGameObject("Parent")->transform();
    // The turned parent separates world from local angles: to reach world zero the child needs a
    // local yaw of -90, and a tween of the local angles would end at world yaw 90.
    parent->SetEulerAngles({0, 90, 0});
    Transform* child = scene->CreateGameObject("Child", parent)->transform();
    TransformTween::Rotate(child, {0, 0, 0}, 1);
    Frames(10);
    EXPECT_TRUE(test::SameRotation(child->rotation(), Quaternion::identity)) << "world angles";
}

TEST_F(TransformTweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
    Transform* camera = scene->CreateGameObject("Camera")->transform();
    const Quaternion start = Quaternion::Euler(10, 20, 0);
    camera->SetLocalRotation(start);
    TransformTween::ShakeRotation(camera, 1, 5);
    // The upper bound in the loop would also hold for a tween that does nothing, so the largest
    // deviation is kept to prove movement.
    float largest = 0;
    // Nine frames stay inside the one-second shake; the two frames after the loop carry it past
    // its end.
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        largest = std::max(largest, Quaternion::Angle(camera->localRotation(), start));
        EXPECT_LE(Quaternion::Angle(camera->localRotation(), start), 5 * 1.8f) << "frame " << i;
    }
    EXPECT_GT(largest, 0.5f) << "it does shake";
    Frames(2);
    EXPECT_TRUE(test::SameRotation(camera->localRotation(), start));
    EXPECT_FALSE(TweenManager::IsTweening(camera));
}

// One speed over the whole path: a long segment takes longer than a short one.
TEST_F(TransformTweenTest, LocalPathRunsStraightSegmentsByTheirLengthFromWhereItStarts) {
    struct Case {
        const char* what;
        std::vector<Vector3> waypoints;
        // Frame numbers count from the start of the path, so the loop plays just the difference to
        // the previous checkpoint.
        std::vector<std::pair<int, Vector3>> at;  // frames of 0.1 s from the start, position
    };
    // 1.5 s linear; the book's way out of the row and across: 0.5 back, then 1 along.
    const Case cases[] = {
        {"out and across",
         {{0, 0, -0.5f}, {1, 0, -0.5f}},
         {{3, {0, 0, -0.3f}}, {5, {0, 0, -0.5f}}, {6, {0.1f, 0, -0.5f}}, {15, {1, 0, -0.5f}}}},
        {"a repeated point is no stop",
         {{0, 0, -0.5f}, {0, 0, -0.5f}, {1, 0, -0.5f}},
         {{5, {0, 0, -0.5f}}, {6, {0.1f, 0, -0.5f}}, {15, {1, 0, -0.5f}}}},
        {"one waypoint is a straight move", {{3, 0, 0}}, {{5, {1, 0, 0}}, {15, {3, 0, 0}}}},
        {"back to the start stays there", {{0, 0, 0}}, {{5, {0, 0, 0}}, {15, {0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        Transform* book = scene->CreateGameObject("Book")->transform();
        TransformTween::LocalPath(book, c.waypoints, 1.5f).SetEase(Ease::Linear);
        int played = 0;
        for (auto& [frame, position] : c.at) {
            Frames(frame - played);
            played = frame;
            EXPECT_TRUE(Near(book->localPosition(), position, 1e-4f)) << c.what << " at " << frame;
        }
        EXPECT_FALSE(TweenManager::IsTweening(book)) << c.what;
    }
    EXPECT_FALSE(TransformTween::LocalPath(nullptr, {{1, 0, 0}}, 1).IsActive());
    Transform* book = scene->CreateGameObject("Book")->transform();
    // With no waypoints there is nowhere to go, so the tween is inactive, as with a null target.
    EXPECT_FALSE(TransformTween::LocalPath(book, {}, 1).IsActive());
}

TEST_F(TransformTweenTest, LocalPathIsInTheParentsSpaceStartsAfterItsDelayAndCanOvershoot) {
    Transform* shelf = scene->CreateGameObject("Shelf")->transform();
    shelf->SetPosition({10, 0, 0});
    shelf->SetEulerAngles({0, 90, 0});
    Transform* book = scene->CreateGameObject("Book", shelf)->transform();
    TransformTween::LocalPath(book, {{0, 0, -1}, {2, 0, -1}}, 1).SetEase(Ease::Linear).SetDelay(1);
    Frames(5);
    book->SetLocalPosition({0, 0, 1});  // moved during the delay: the path starts here
    // Eleven frames in all, one past the delay of ten. From z = 1 the path is 2 + 2 = 4 long and
    // takes one second, so one frame covers 0.4 and z is 0.6. A start taken when the tween was
    // made would give another value.
    Frames(6);
    EXPECT_TRUE(Near(book->localPosition(), {0, 0, 0.6f}, 1e-4f));
    Frames(10);
    EXPECT_TRUE(Near(book->localPosition(), {2, 0, -1}, 1e-4f));
    // The shelf is moved and turned, so this fails if the waypoints were taken as world positions.
    EXPECT_TRUE(Near(book->position(), shelf->TransformPoint({2, 0, -1}), 1e-4f));

    // Out-back passes the end along the last segment and settles on it.
    book->SetLocalPosition({0, 0, 0});
    TransformTween::LocalPath(book, {{1, 0, 0}}, 1).SetEase(Ease::OutBack);
    float furthest = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        furthest = std::max(furthest, book->localPosition().x);
        // The overshoot must continue the line of the segment, here along x, without drifting
        // sideways.
        EXPECT_NEAR(book->localPosition().z, 0, 1e-5f);
    }
    EXPECT_GT(furthest, 1.01f);
    EXPECT_TRUE(Near(book->localPosition(), {1, 0, 0}, 1e-5f));

    // The object goes before the tween has played a single frame.
    TransformTween::LocalPath(book, {{1, 0, 5}}, 1);
    scene->DestroyImmediate(book->gameObject());
    Frames(2);
    EXPECT_EQ(TweenManager::ActiveCount(), 0) << "gone with its object";
}

TEST_F(TransformTweenTest, MaterialColoursFadeAndFloatsTweenOnTheMaterial) {
    auto* lamp = scene->CreateGameObject("Lamp")->AddComponent<MeshRenderer>();
    // The tweens below are registered under this material, not under the renderer or its
    // transform, so IsTweening and Kill take the material.
    Material* material = lamp->material();
    MaterialTween::ColorTo(material, "_EmissionColor", Color::red, 1).SetEase(Ease::Linear);
    MaterialTween::FadeTo(material, 0, 1).SetEase(Ease::Linear);
    // "_Cutoff" was never set and reads as zero, so it runs from 0 to 1 and is 0.5 after five
    // frames.
    MaterialTween::FloatTo(material, "_Cutoff", 1, 1).SetEase(Ease::Linear);
    EXPECT_TRUE(TweenManager::IsTweening(material));
    Frames(5);
    EXPECT_EQ(material->emission, Color(0.5f, 0, 0, 1));
    EXPECT_NEAR(material->color.a, 0.5f, 1e-5f);
    EXPECT_EQ(material->color.r, 1.0f) << "fading leaves the colour";
    EXPECT_NEAR(material->GetFloat("_Cutoff"), 0.5f, 1e-5f);

    // Kill returns how many tweens it ended: emission, fade and float.
    EXPECT_EQ(TweenManager::Kill(material), 3);
    MaterialTween::ColorTo(material, Color::black, 1);
    // The renderer lets go of the old material here, so the raw pointer is not used again below.
    lamp->SetMaterial(std::make_shared<Material>());
    Frames(1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0) << "a replaced material takes its tweens along";
}

}  // namespace

}  // namespace quill::platform::testing
