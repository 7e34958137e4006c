/*
 * Drives the TweenAnimation component the way a scene would: set its fields, let frames pass, read
 * the object. The fields are read when the tween is made at the first frame, so a test has to set
 * them before it calls Frames. A table of cases covers the properties and options, and the later
 * tests cover rotation, Restart, Play and Stop, faulty settings and destruction. No test sets a
 * duration, and the expected values rest on the default of one second, or ten frames.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TweenAnimation.h"
#include "platform/tween/TweenManager.h"

namespace quill::platform::testing {

namespace {

using TweenAnimationTest = RenderTest;

// Frames of 0.1 s: the tween made at the first frame's Start advances in that same frame.
constexpr float kFrame = 0.1f;

TEST_F(TweenAnimationTest, AnimatesEachPropertyToKnownValuesAtKnownTimes) {
    struct Case {
        std::string name;
        // Runs after the component is added and before the first frame, so it can still change the
        // fields and add the renderer a colour needs.
        std::function<void(TweenAnimation&)> setup;
        int frames;
        // Positions, scales and colours are all returned as a Vector4 so that one comparison
        // serves the whole table; w is 0 for vectors and alpha for colours.
        std::function<Vector4(GameObject&)> read;
        Vector4 expected;
    };
    auto localPosition = [](GameObject& o) { return Vector4(o.transform()->localPosition()); };
    auto spriteColor = [](GameObject& o) {
        return static_cast<Vector4>(o.GetComponent<SpriteRenderer>()->color);
    };
    const Case cases[] = {
        {"linear halfway",
         [](TweenAnimation& a) {
             a.transform()->SetLocalPosition({1, 0, 0});
             // Halfway from (1, 0, 0) to (3, 2, 1) is (2, 1, 0.5).
             a.to = {3, 2, 1};
             a.ease = "Linear";
         },
         5,
         localPosition,
         {2, 1, 0.5f, 0}},
        {"default ease is out-quad",
         [](TweenAnimation& a) {
             // Out-quad at half time is 1 - 0.5 * 0.5 = 0.75, and 0.75 of 4 is 3; a linear ease
             // would give 2.
             a.to = {4, 0, 0};
         },
         5,
         localPosition,
         {3, 0, 0, 0}},
        {"relative adds to the start",
         [](TweenAnimation& a) {
             a.transform()->SetLocalPosition({1, 1, 1});
             // Two numbers for a three-part property: the missing z counts as 0, so the start (1,
             // 1, 1) ends at (1, 3, 1).
             a.to = {0, 2};
             a.relative = true;
             a.ease = "linear";
         },
         10,
         localPosition,
         {1, 3, 1, 0}},
        {"from shows its value and plays to the target",
         [](TweenAnimation& a) {
             // The object itself stands elsewhere; the tween starts at 5 and is at 3 halfway to 1.
             a.from = {5, 0, 0};
             a.to = {1, 0, 0};
             a.ease = "Linear";
         },
         5,
         localPosition,
         {3, 0, 0, 0}},
        {"delay holds the start",
         [](TweenAnimation& a) {
             a.to = {2, 0, 0};
             // Five of the ten frames pass in the delay, and the other five bring half of the way
             // to 2.
             a.delay = 0.5f;
             a.ease = "Linear";
         },
         10,
         localPosition,
         {1, 0, 0, 0}},
        {"yoyo comes back",
         [](TweenAnimation& a) {
             a.property = AnimatedProperty::localScale;
             a.to = {3, 3, 3};
             // Ten frames go from 1 up to 3, and the next five come half of the way back, to 2.
             a.loops = 2;
             a.loopType = LoopType::Yoyo;
             a.ease = "Linear";
         },
         15,
         [](GameObject& o) { return Vector4(o.transform()->localScale()); },
         {2, 2, 2, 0}},
        {"world position under a moved parent",
         [](TweenAnimation& a) {
             a.transform()->SetParent(
                 a.gameObject()->scene()->CreateGameObject("Parent")->transform());
             // Lifts the child to world y = 10. Halfway to world zero it is at 5, which is -5
             // below the parent.
             a.transform()->parent()->SetPosition({0, 10, 0});
             a.property = AnimatedProperty::position;
             a.to = {0, 0, 0};
             a.ease = "Linear";
         },
         5,
         [](GameObject& o) { return Vector4(o.transform()->localPosition()); },
         {0, -5, 0, 0}},
        {"sprite colour, alpha 1 when not given",
         [](TweenAnimation& a) {
             a.gameObject()->AddComponent<SpriteRenderer>();
             a.property = AnimatedProperty::color;
             // Red, green and blue only: alpha is taken as 1, so the white sprite does not fade.
             a.to = {1, 0, 0};
             a.ease = "Linear";
         },
         5,
         spriteColor,
         {1, 0.5f, 0.5f, 1}},
        {"sprite alpha alone",
         [](TweenAnimation& a) {
             a.gameObject()->AddComponent<SpriteRenderer>()->color = Color(0.2f, 0.4f, 0.6f, 1);
             a.property = AnimatedProperty::alpha;
             // Alpha takes a single number, and the sprite's colour must stay as it was set.
             a.to = {0};
             a.ease = "Linear";
         },
         5,
         spriteColor,
         {0.2f, 0.4f, 0.6f, 0.5f}},
        {"mesh material colour",
         [](TweenAnimation& a) {
             // No material is assigned, so the colour starts from the white default, and half of
             // the way to zero is 0.5 in all four channels.
             a.gameObject()->AddComponent<MeshRenderer>();
             a.property = AnimatedProperty::color;
             a.to = {0, 0, 0, 0};
             a.ease = "Linear";
         },
         5,
         [](GameObject& o) {
             return static_cast<Vector4>(o.GetComponent<MeshRenderer>()->material()->color);
         },
         {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        // A new scene per case keeps earlier animations from running on.
        Engine::NewScene();
        TweenAnimation* animation =
            Engine::scene()->CreateGameObject(c.name)->AddComponent<TweenAnimation>();
        c.setup(*animation);
        Frames(c.frames, kFrame);
        const Vector4 value = c.read(*animation->gameObject());
        // Near compares three parts, so w is checked separately with the same tolerance.
        EXPECT_TRUE(Near(static_cast<Vector3>(value), static_cast<Vector3>(c.expected)) &&
                    Mathf::Abs(value.w - c.expected.w) < 1e-3f)
            << c.name << ": " << ::testing::PrintToString(value);
    }
}

TEST_F(TweenAnimationTest, RotationRunsThroughTheAnglesAsGiven) {
    auto* animation = Make<TweenAnimation>("Wheel");
    animation->property = AnimatedProperty::localRotation;
    animation->to = {0, 360, 0};
    animation->relative = true;
    animation->ease = "Linear";
    // Frame counts add up while the angles are totals: 3, 7 and 10 frames at 36 degrees each give
    // 108, 252 and 360. Taking the shortest way would not move at all, because 360 and 0 are the
    // same rotation.
    const std::pair<int, float> checkpoints[] = {{3, 108}, {4, 252}, {3, 360}};
    for (auto [frames, yaw] : checkpoints) {
        Frames(frames, kFrame);
        EXPECT_TRUE(test::SameRotation(animation->transform()->localRotation(),
                                       Quaternion::Euler(0, yaw, 0)))
            << yaw;
    }
}

TEST_F(TweenAnimationTest, RestartPlaysAgainFromTheValuesOfWhenItWasMade) {
    auto* animation = Make<TweenAnimation>("Door");
    animation->transform()->SetLocalPosition({0, 1, 0});
    animation->to = {2, 0, 0};
    animation->relative = true;
    animation->ease = "Linear";
    // Two frames more than the tween needs, so it has finished before Restart.
    Frames(12, kFrame);
    EXPECT_TRUE(Near(animation->transform()->localPosition(), {2, 1, 0}));

    // Moved away by hand to show that Restart goes back to the remembered start (0, 1, 0) and not
    // to where the object is now.
    animation->transform()->SetLocalPosition({7, 7, 7});
    animation->gameObject()->SendMessage("Restart");
    EXPECT_TRUE(Near(animation->transform()->localPosition(), {0, 1, 0})) << "back at once";
    Frames(5, kFrame);
    EXPECT_TRUE(Near(animation->transform()->localPosition(), {1, 1, 0}));
    // The end is again 0 + 2. Adding the relative target to the last end would give 4.
    Frames(7, kFrame);
    EXPECT_TRUE(Near(animation->transform()->localPosition(), {2, 1, 0}))
        << "a relative target does not pile up";
}

TEST_F(TweenAnimationTest, PlayStopAndAutoPlay) {
    auto* animation = Make<TweenAnimation>("Lift");
    // Must be set before the first frame, where the animation would otherwise start.
    animation->autoPlay = false;
    animation->to = {0, 1, 0};
    animation->ease = "Linear";
    auto y = [&] { return animation->transform()->localPosition().y; };
    Frames(3, kFrame);
    EXPECT_EQ(y(), 0.0f) << "waits for Play";

    animation->Play();
    Frames(3, kFrame);
    EXPECT_NEAR(y(), 0.3f, 1e-4f);
    animation->Stop();
    Frames(3, kFrame);
    EXPECT_NEAR(y(), 0.3f, 1e-4f) << "held by Stop";
    EXPECT_FALSE(animation->IsPlaying());
    // Play after Stop goes on from 0.3, so seven frames are enough to reach 1; a fresh start would
    // be at 0.7.
    animation->Play();
    Frames(7, kFrame);
    EXPECT_NEAR(y(), 1.0f, 1e-4f) << "resumed";

    // The same call on a finished animation begins again at 0 and is at 0.2 after two frames.
    animation->Play();
    Frames(2, kFrame);
    EXPECT_NEAR(y(), 0.2f, 1e-4f) << "a finished animation plays again from the start";
}

// Faulty settings do not stop the frame. Three faulty components run side by side, and the log has
// to name each by its object's path.
TEST_F(TweenAnimationTest, BadSettingsAreLoggedWithTheObject) {
    auto* unnamed = Make<TweenAnimation>("Odd");
    unnamed->to = {1, 0, 0};
    unnamed->ease = "Wobbly";
    auto* colourless = Make<TweenAnimation>("Plain");
    colourless->property = AnimatedProperty::color;
    colourless->to = {1, 0, 0, 1};
    Make<TweenAnimation>("Empty");
    Frames(5, kFrame);
    EXPECT_TRUE(Logged("TweenAnimation on /Odd: unknown ease \"Wobbly\""));
    // The unknown ease falls back to the default out-quad, which is at 0.75 halfway, so the object
    // still moves.
    EXPECT_NEAR(unnamed->transform()->localPosition().x, 0.75f, 1e-4f) << "the default ease";
    EXPECT_TRUE(Logged("TweenAnimation on /Plain: no renderer to colour"));
    EXPECT_TRUE(Logged("TweenAnimation on /Empty: no value to tween to"));
}

TEST_F(TweenAnimationTest, TheTweenGoesWithItsObject) {
    auto* animation = Make<TweenAnimation>("Brief");
    animation->to = {1, 0, 0};
    // Endless loops, so the tween cannot finish by itself and must be ended by the destruction.
    animation->loops = -1;
    Frames(2, kFrame);
    // The tween is registered under the component, not under its transform.
    EXPECT_TRUE(TweenManager::IsTweening(animation));
    Destroy(animation->gameObject());
    Frames(2, kFrame);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

}  // namespace

}  // namespace quill::platform::testing
