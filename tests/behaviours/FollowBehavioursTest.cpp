// Following, matching and removing objects, the material switches, and the list shuffle: the
// edge cases that scene data reaches (no target, a destroyed one, a sprite of no size).
#include "behaviours/BehavioursTestSupport.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "behaviours/ClippingPlane.h"
#include "behaviours/FollowTransform.h"
#include "behaviours/ListExtensions.h"
#include "behaviours/MatchTransform.h"
#include "behaviours/SetMaterialProperty.h"
#include "behaviours/SpriteFill.h"
#include "behaviours/TimedObjectDestroy.h"
#include "exploration/ExplorationTestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"

namespace quill::testing {
namespace {

using namespace platform;

class FollowBehaviours : public BehaviourTest {
protected:
    // The resolution set by the sprite test is shared by the whole process. Resetting it here also
    // covers a test that stops early at a failed ASSERT.
    void TearDown() override {
        Screen::Reset();
        BehaviourTest::TearDown();
    }
    // A target at (4, 2, 6), turned 90° about Y: it faces +X.
    static std::string Target() {
        return R"({ "name": "Target", "transform": { "position": [4, 2, 6], "rotation": [0, 90, 0] } })";
    }
    // The follower begins at the origin, so its position after one frame directly shows the step
    // it took.
    static std::string Follower(const std::string& fields) {
        return R"({ "name": "Follower", "transform": { "position": [0, 0, 0] },
            "components": [ { "type": "FollowTransform", "target": { "ref": "/Target" } )" +
               (fields.empty() ? "" : ", " + fields) + " } ] }";
    }
    Vector3 Where(const std::string& path) { return Find(path)->transform()->position(); }
};

// Compares by distance, so the tolerance holds for the three axes together rather than for each
// one.
bool Near(const Vector3& a, const Vector3& b, float within = 1e-4f) {
    return (a - b).magnitude() <= within;
}

TEST_F(FollowBehaviours, MovesAShareOfTheWayEachFrameOnTheFollowedAxesOnly) {
    // The goal is the target's position, moved back by moveDistance along its facing and shifted
    // by moveOffset: (4 - 1, 2, 6) = (3, 2, 6) by default. The share covered in a frame is
    // moveSpeed times 0.1 s, at most 1, so speed 5 goes half way. moveAxis multiplies the step:
    // with the offset [1, 5, 9] the goal is (4, 7, 15), and the axes [2, 1, 0] turn that into (8,
    // 7, 0).
    const struct {
        const char* fields;
        Vector3 after;  // one frame of 0.1 s
    } cases[] = {
        {R"("moveSpeed": 0)", {0, 0, 0}},
        {R"("moveSpeed": 10)", {3, 2, 6}},    // a full step: 1 behind along +X
        {R"("moveSpeed": 25)", {3, 2, 6}},    // more than a full step is a full step
        {R"("moveSpeed": 5)", {1.5f, 1, 3}},  // half way
        {R"("moveSpeed": 10, "moveAxis": [1, 0, 1])", {3, 0, 6}},
        {R"("moveSpeed": 10, "moveAxis": [0, 1, 0], "moveDistance": 3)", {0, 2, 0}},
        {R"("moveSpeed": 10, "moveAxis": [2, 1, 0], "moveOffset": [1, 5, 9])", {8, 7, 0}},
        {R"("moveSpeed": 10, "moveDistance": -2)", {6, 2, 6}},  // ahead of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        Load(Target() + ",\n" + Follower(c.fields));
        Frames(1, 0.1f);
        EXPECT_TRUE(Near(Where("/Follower"), c.after))
            << ::testing::PrintToString(Where("/Follower"));
    }
}

TEST_F(FollowBehaviours, OnceMakesOneFullStepAndLeaves) {
    // At this speed a normal frame would cover a share of 0.05 and reach x = 0.15. The full step
    // to x = 3 therefore comes from once, not from the speed.
    Load(Target() + ",\n" + Follower(R"("moveSpeed": 0.5, "once": true, "followRotation": true)"));
    Frames(1, 0.1f);
    EXPECT_TRUE(Near(Where("/Follower"), {3, 2, 6}));
    EXPECT_NEAR(Find("/Follower")->transform()->eulerAngles().y, 90.0f, 1e-3f);
    Frames(1, 0.1f);
    // The component removes itself while its object stays in the scene.
    EXPECT_EQ(Find("/Follower")->GetComponent<FollowTransform>(), nullptr);
    // The target moves far away, so a follower that was still at work would visibly leave its
    // place.
    Find("/Target")->transform()->SetPosition({-5, 0, 0});
    Frames(3, 0.1f);
    EXPECT_TRUE(Near(Where("/Follower"), {3, 2, 6})) << "stays where it was put";
}

TEST_F(FollowBehaviours, AGoneTargetStopsTheFollowerAndTakesItOnlyWhenAsked) {
    for (bool destroyWithTarget : {false, true}) {
        SCOPED_TRACE(destroyWithTarget);
        Load(Target() + ",\n" +
             Follower(std::string(R"("moveSpeed": 5, "destroyWithTarget": )") +
                      (destroyWithTarget ? "true" : "false")));
        Destroy(Find("/Target"));
        // The target goes at the end of this frame, having been followed a last time.
        Frames(1, 0.1f);
        // Where dereferences what it finds, so the follower must outlive this frame even when it
        // is to go with its target.
        const Vector3 stopped = Where("/Follower");
        ASSERT_TRUE(Near(stopped, {1.5f, 1, 3}));
        // Three more half steps would bring the follower close to (3, 2, 6), so an unchanged
        // position shows that it stopped and did not go on to the last known goal.
        Frames(3, 0.1f);
        GameObject* follower = Find("/Follower");
        EXPECT_EQ(follower == nullptr, destroyWithTarget);
        if (follower) {
            EXPECT_TRUE(Near(follower->transform()->position(), stopped));
        }
    }
}

TEST_F(FollowBehaviours, WithoutATargetItFollowsThePlayer) {
    // A speed of 100 over 0.1 s is cut to one full step, so the moth is at its goal after a single
    // frame. The negative distance puts that goal in front of the player instead of behind.
    Load(World(R"({ "name": "Moth", "components": [ { "type": "FollowTransform", "moveSpeed": 100,
        "moveDistance": -1 } ] })"));
    Frames(2, 0.1f);
    // The player stands at (0, 1.6, 0) facing +Z: the moth waits a unit ahead of the view.
    EXPECT_TRUE(Near(Where("/Moth"), {0, 1.6f, 1}, 1e-3f))
        << ::testing::PrintToString(Where("/Moth"));
}

TEST_F(FollowBehaviours, MatchingSticksToTheTargetInItsOwnAxes) {
    Load(Target() + R"(, { "name": "Badge", "components": [ { "type": "MatchTransform",
            "target": { "ref": "/Target" }, "offset": [0, 0, 2] } ] },
        { "name": "Loose", "transform": { "position": [1, 1, 1] },
          "components": [ { "type": "MatchTransform" } ] })");
    Frames(1);
    // The target faces +X, so the offset of 2 along its own z becomes +2 in world x: 4 + 2 = 6. An
    // offset along the world axes would give (4, 2, 8) instead.
    EXPECT_TRUE(Near(Where("/Badge"), {6, 2, 6}));
    EXPECT_NEAR(Find("/Badge")->transform()->eulerAngles().y, 90.0f, 1e-3f);
    Destroy(Find("/Target"));
    Frames(2);
    EXPECT_TRUE(Near(Where("/Badge"), {6, 2, 6})) << "a gone target leaves it where it was";
    // Loose has no target from the start and must not be pulled to the origin.
    EXPECT_TRUE(Near(Where("/Loose"), {1, 1, 1}));
}

TEST_F(FollowBehaviours, TimedDestructionTakesItsTimeoutOnceAndLetsChildrenGoWhole) {
    const struct {
        bool animateScale, detachChildren;
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.animateScale << c.detachChildren);
        Load(std::string(R"({ "name": "Room", "children": [ { "name": "Paper",
               "transform": { "scale": [2, 2, 2] },
               "components": [ { "type": "TimedObjectDestroy", "timeout": 1, "animateScale": )") +
             (c.animateScale ? "true" : "false") + R"(, "detachChildren": )" +
             (c.detachChildren ? "true" : "false") +
             R"( } ], "children": [ { "name": "Scrap" } ] } ] })");
        // The two checks at 0.9 s and 1.1 s enclose the timeout of 1 s. A scale animation that ran
        // after the timeout, rather than within it, would keep the paper alive past the second
        // check.
        Seconds(0.9f);
        ASSERT_NE(Find("/Room/Paper"), nullptr);
        Seconds(0.2f);
        EXPECT_EQ(Find("/Room/Paper"), nullptr) << "gone after one timeout";
        // The path says where a detached child goes: to Paper's parent, not to the top of the
        // scene.
        GameObject* scrap = Find("/Room/Scrap");
        EXPECT_EQ(scrap != nullptr, c.detachChildren);
        if (scrap) {
            // Scrap has scale 1 inside a parent of scale 2, so its world scale is 2. It must keep
            // that when animateScale is on too, so a scale animation of the paper may not carry
            // over to the child.
            EXPECT_TRUE(Near(scrap->transform()->lossyScale(), {2, 2, 2}));
        }
    }
}

TEST_F(FollowBehaviours, DestroyOffScreenTakesWhatLeavesTheView) {
    Load(MainCamera() + ",\n" + Prop("Leaf", "[0, 0, 10]", R"({ "type": "DestroyOffScreen" })"));
    // These frames in view show that being on screen does not remove the leaf; the move behind the
    // camera then does.
    Frames(3);
    ASSERT_NE(Find("/Leaf"), nullptr);
    Find("/Leaf")->transform()->SetPosition({0, 0, -10});
    Frames(2);
    EXPECT_EQ(Find("/Leaf"), nullptr);
}

TEST_F(FollowBehaviours, SpriteFillCoversTheOrthographicView) {
    // An orthographic size of 5 is half the view's height, so the view is 10 high and 10 * 16/9 =
    // 17.78 wide. A filled axis gets view size / sprite size * multi: 17.78 / 2 = 8.89 across. An
    // axis that is not filled keeps its 3, times multi, and z becomes multi. A zero size counts as
    // a failure where a filled axis would have to divide by it.
    const struct {
        Vector2 sprite;
        Vector2 screen;
        bool fillX, fillY;
        float multi;
        bool filled;
        Vector3 scale;
    } cases[] = {
        {{2, 1}, {1920, 1080}, true, true, 1, true, {16.0f / 9.0f * 5, 10, 1}},
        {{2, 1}, {1920, 1080}, true, false, 2, true, {16.0f / 9.0f * 10, 6, 2}},
        {{2, 1}, {1920, 1080}, false, true, 1, true, {3, 10, 1}},
        {{2, 1}, {1920, 1080}, false, false, 1, true, {3, 3, 1}},
        {{0, 1}, {1920, 1080}, true, true, 1, false, {}},
        {{0, 1}, {1920, 1080}, false, true, 1, true, {3, 10, 1}},  // the unused width is no matter
        {{2, 0}, {1920, 1080}, false, true, 1, false, {}},
        {{2, 1}, {1920, 0}, true, false, 1, false, {}},
    };
    for (const auto& c : cases) {
        Vector3 scale(-1, -1, -1);
        const bool filled = SpriteFill::FillScale(c.sprite, 5, c.screen, {3, 3, 3}, c.fillX,
                                                  c.fillY, c.multi, scale);
        EXPECT_EQ(filled, c.filled);
        // When FillScale returns false no scale is expected of it, so the output is not looked at.
        if (filled) {
            EXPECT_TRUE(Near(scale, c.scale)) << ::testing::PrintToString(scale);
        }
    }

    // A screen twice as wide as high with orthographic size 2 shows 8 by 4 units, so the sprite of
    // 4 by 2 needs a scale of 2 on both axes.
    Screen::SetResolution(1000, 500);
    Load(R"({ "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera",
            "orthographic": true, "orthographicSize": 2 } ] },
        { "name": "Backdrop", "components": [ { "type": "SpriteRenderer", "size": [4, 2] },
            { "type": "SpriteFill", "fillX": true, "fillY": true } ] },
        { "name": "Flat", "components": [ { "type": "SpriteRenderer", "size": [0, 0] },
            { "type": "SpriteFill", "fillX": true } ] },
        { "name": "Bare", "transform": { "scale": [7, 7, 7] }, "components": [ { "type": "SpriteFill", "fillX": true } ] })");
    Frames(1);
    EXPECT_TRUE(Near(Find("/Backdrop")->transform()->localScale(), {2, 2, 1}));
    // Flat keeps its scale and the reason is logged. Bare, below, has no sprite to measure and
    // keeps even its z of 7, which a successful fill would have set to 1.
    EXPECT_TRUE(Near(Find("/Flat")->transform()->localScale(), {1, 1, 1}));
    EXPECT_TRUE(Logged("SpriteFill on /Flat: a sprite or screen of no size"));
    EXPECT_TRUE(Near(Find("/Bare")->transform()->localScale(), {7, 7, 7}));
}

TEST_F(FollowBehaviours, EmissionFollowsTheSwitchOnceSwitched) {
    Load(R"({ "name": "Levels", "active": false, "children": [ { "name": "Sign",
            "components": [ { "type": "MeshRenderer", "material": { "emission": [1, 0.5, 0, 1] } },
                            { "type": "SetMaterialProperty" } ] } ] },
        { "name": "Plain", "components": [ { "type": "SetMaterialProperty" } ] })");
    Frames(1);
    auto* sign = Find("/Levels/Sign")->GetComponent<SetMaterialProperty>();
    Material* material = Find("/Levels/Sign")->GetComponent<MeshRenderer>()->material();
    EXPECT_TRUE(material->shownEmission() == Color(1, 0.5f, 0, 1)) << "lit until switched";
    // Wiring reaches a sign in a hidden level too.
    sign->ToggleEmmission(false);
    // Switching off has to hide the emission without losing its colour, which is needed again for
    // switching on.
    EXPECT_FALSE(material->IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(material->shownEmission() == Color::black);
    Find("/Levels")->SetActive(true);
    // The sign becomes active while its emission is off. If it took its colour from what is shown
    // at this point, the later switch would bring back black instead of (1, 0.5, 0).
    Frames(1);
    sign->ToggleEmmission(true);
    EXPECT_TRUE(material->IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(material->shownEmission() == Color(1, 0.5f, 0, 1));
    Find("/Plain")->GetComponent<SetMaterialProperty>()->ToggleEmmission(
        true);  // nothing to switch
}

TEST_F(FollowBehaviours, TheClippingPlaneFollowsItsObject) {
    Load(
        R"({ "name": "Water Line", "transform": { "position": [0, 1.5, 0], "rotation": [0, 0, 180] },
            "components": [ { "type": "ClippingPlane", "mat": { "ref": "/Column", "component": "MeshRenderer" } } ] },
        { "name": "Column", "components": [ { "type": "MeshRenderer" } ] },
        { "name": "Unwired", "components": [ { "type": "ClippingPlane" } ] })");
    Frames(1);
    Material* column = Find("/Column")->GetComponent<MeshRenderer>()->material();
    // The first three numbers are the plane's normal, the object's up direction, and w is minus
    // the normal times the position. Turned 180° about z, up is (0, -1, 0), so at height 1.5 w is
    // -(-1 * 1.5) = 1.5.
    const Vector4 plane = column->GetVector("_Plane");
    EXPECT_NEAR(plane.x, 0, 1e-5f);
    EXPECT_NEAR(plane.y, -1, 1e-5f);
    EXPECT_NEAR(plane.w, 1.5f, 1e-5f) << "turned over, it keeps what is above the line";
    // Moving the object after the first frame shows that the plane is written again and not just
    // set at the start.
    Find("/Water Line")->transform()->SetPosition({0, 0.5f, 0});
    Frames(1);
    EXPECT_NEAR(column->GetVector("_Plane").w, 0.5f, 1e-5f);
}

TEST(ListShuffle, IsAPermutationAndLeavesShortListsAlone) {
    int draws = 0;
    // Counts how often the shuffle asks for a random index. Lists of no or one element have
    // nothing to swap, so no draw is expected for them.
    auto counting = [&](int low, int) {
        ++draws;
        return low;
    };
    std::vector<int> none;
    ListExtensions::Shuffle(none, counting);
    std::vector<int> one{7};
    ListExtensions::Shuffle(one, counting);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(draws, 0);

    // Step i swaps entry i with the picked j. Picks 3, 3, 3 turn abcd into dbca, then dacb, then
    // dabc. In the last row 9 becomes 3, -4 becomes 1, which leaves b in place, and 99 becomes 3:
    // dbca, dbca, dbac.
    const struct {
        std::vector<int> picks;  // j for i = 0, 1, 2, ...
        std::vector<char> result;
    } cases[] = {
        {{0, 1, 2}, {'a', 'b', 'c', 'd'}},
        {{3, 3, 3}, {'d', 'a', 'b', 'c'}},
        {{1, 2, 3}, {'b', 'c', 'd', 'a'}},
        {{9, -4, 99}, {'d', 'b', 'a', 'c'}},  // out of range is clamped into [i, n)
    };
    for (const auto& c : cases) {
        std::vector<char> list{'a', 'b', 'c', 'd'};
        std::size_t next = 0;
        ListExtensions::Shuffle(list, [&](int low, int high) {
            // The upper bound is the list's length and is itself outside the range, while the
            // lower one moves up with each step, so entries already placed are not touched again.
            EXPECT_EQ(high, 4);
            EXPECT_EQ(low, static_cast<int>(next));
            return c.picks[next++];
        });
        EXPECT_EQ(list, c.result);
        EXPECT_EQ(next, 3u) << "n - 1 draws";
    }

    std::vector<int> many(50);
    std::iota(many.begin(), many.end(), 0);
    std::vector<int> shuffled = many;
    // Without a generator argument the shuffle draws its own random numbers. An unchanged order of
    // 50 entries is one case in 50 factorial, so the check for a difference does not fail by
    // chance in practice.
    ListExtensions::Shuffle(shuffled);
    EXPECT_NE(shuffled, many);
    // Sorting has to give back the original list, which shows that no entry was lost or doubled.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

}  // namespace
}  // namespace quill::testing
