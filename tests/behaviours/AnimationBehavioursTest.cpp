// The animation behaviours on real scene objects: how each one starts (by itself, when first
// seen, when the player walks in), how its loops end, and the guards against scene values that
// would divide by zero or pile up tweens.
#include "behaviours/BehavioursTestSupport.h"

#include <cmath>

#include "behaviours/AnimateColor.h"
#include "behaviours/AnimateLight.h"
#include "behaviours/AnimateMaterialProperty.h"
#include "behaviours/AnimatePosition.h"
#include "behaviours/AnimateScale.h"
#include "behaviours/AnimateTexture.h"
#include "behaviours/RandomRotation.h"
#include "behaviours/RotateAround.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Recorder.h"

namespace quill::testing {
namespace {

using namespace platform;

// The inherited TearDown kills all tweens, so endless loops started by one test do not run on into
// the next.
class AnimationBehaviours : public BehaviourTest {};

TEST_F(AnimationBehaviours, StartsByItselfWhenFirstSeenOrOnlyWhenCalled) {
    // Both behaviours take the same flags and must agree, so one table serves the two. The z of 10
    // or -10 puts the props in front of or behind the camera.
    const struct {
        const char* flags;
        const char* position;
        bool started;
    } cases[] = {
        {"", "[0, 0, 10]", true},
        {"", "[0, 0, -10]", true},  // out of view makes no difference
        {R"("onVisible": true)", "[0, 0, 10]", true},
        {R"("onVisible": true)", "[0, 0, -10]", false},
        {R"("onTrigger": true)", "[0, 0, 10]", false},
        {R"("onTrigger": true, "onVisible": true)", "[0, 0, -10]", false},
        {R"("enabled": false)", "[0, 0, 10]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flags) + " at " + c.position);
        // The flags are appended to an object that already holds its type, so they need a comma in
        // front; without flags that comma would make the scene text invalid.
        const std::string fields = std::string(c.flags).empty() ? "" : std::string(", ") + c.flags;
        Load(MainCamera() + ",\n" +
             Prop("Slider", c.position, R"({ "type": "AnimatePosition")" + fields + " }") + ",\n" +
             Prop("Turner", c.position, R"({ "type": "RotateAround")" + fields + " }"));
        Frames(3);
        EXPECT_EQ(Get<AnimatePosition>("/Slider")->activated, c.started);
        EXPECT_EQ(Get<RotateAround>("/Turner")->isActive, c.started);
        // Both animations loop endlessly by default, and TearDown comes after the last case, so
        // each case ends its own tweens.
        TweenManager::KillAll();
    }
}

TEST_F(AnimationBehaviours, StartingTwiceMakesOneTween) {
    Load(Prop("Slider", "[0, 0, 10]", R"({ "type": "AnimatePosition", "onTrigger": true })") +
         ",\n" + Prop("Turner", "[0, 0, 10]", R"({ "type": "RotateAround", "onTrigger": true })"));
    Frames(1);
    auto* slider = Get<AnimatePosition>("/Slider");
    auto* turner = Get<RotateAround>("/Turner");
    EXPECT_EQ(TweenManager::ActiveCount(), 0) << "a triggered animation waits for its call";
    // The second call arrives while the first animation is still running, as it would when a
    // player sets off the same trigger twice.
    for (int i = 0; i < 2; ++i) {
        slider->StartAnimation();
        turner->StartRotation();
    }
    Frames(1);
    // Kill returns how many tweens it ended for that owner: 2 would mean the second start was
    // piled on the first, 0 that the second call stopped the animation.
    EXPECT_EQ(TweenManager::Kill(slider), 1);
    EXPECT_EQ(TweenManager::Kill(turner), 1);
}

TEST_F(AnimationBehaviours, OnlyThePlayersLayerStartsATriggeredTurn) {
    // 7 and 9 are the neighbours of the expected layer 8, so a layer test that is off by one, or
    // that compares with less or greater, fails here.
    for (int layer : {0, 7, 8, 9}) {
        SCOPED_TRACE(layer);
        Load(R"({ "name": "Door", "transform": { "position": [0, 0, 0] },
              "components": [ { "type": "BoxCollider", "size": [2, 2, 2], "isTrigger": true },
                              { "type": "RotateAround", "onTrigger": true } ] },
            { "name": "Body", "layer": )" +
             std::to_string(layer) + R"(, "transform": { "position": [0, 0, 5] },
              "components": [ { "type": "SphereCollider", "radius": 0.2 },
                              { "type": "Rigidbody", "isKinematic": true } ] })");
        Frames(2);
        // The trigger box reaches 1 unit from the origin and the body waited at z = 5 with a
        // radius of 0.2, so this move is what brings it in.
        Find("/Body")->transform()->SetPosition({0, 0, 0});
        Frames(2);
        EXPECT_EQ(Get<RotateAround>("/Door")->isActive, layer == 8);
        TweenManager::KillAll();
    }
}

TEST_F(AnimationBehaviours, TheOffsetIsPartOfWhereTheSlideStarts) {
    // isRelative is true by default, so targetPos is a distance to travel: from x = 2 + 1 = 3 and
    // y = 0, the slide ends 2 higher after the default duration of 1 s.
    Load(Prop("Slider", "[2, 0, 10]", R"({ "type": "AnimatePosition", "initOffset": [1, 0, 0],
        "targetPos": [0, 2, 0], "loops": 1, "ease": "Linear" })"));
    Seconds(0.5f);
    const Vector3 halfway = Find("/Slider")->transform()->position();
    EXPECT_NEAR(halfway.x, 3.0f, 1e-4f);
    // At 2 units a second a frame of 0.01 s moves 0.02, so the tolerance of 0.05 leaves room for a
    // start that is a frame or two late.
    EXPECT_NEAR(halfway.y, 1.0f, 0.05f);
    Seconds(1.0f);
    EXPECT_TRUE(Find("/Slider")->transform()->position() == Vector3(3, 2, 10));
}

TEST_F(AnimationBehaviours, OnlyAFiniteSlideCompletesAndEveryOtherStepLeavesACopy) {
    // One and six loops are over after 0.1 s and 0.6 s, long before the checks. The endless slide
    // is looked at between its ninth step at 0.9 s and its tenth at 1.0 s.
    const struct {
        int loops;
        bool completed;
        int steps;
    } cases[] = {{1, true, 1}, {6, true, 6}, {-1, false, 9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loops);
        // The sound counts add up over a whole test, so without this the second case would also
        // count the sounds of the first.
        Recorder::Clear();
        Load(
            R"({ "name": "Drop", "active": false }, )" +
            Prop("Slider", "[0, 0, 10]",
                 R"({ "type": "AudioSource" }, { "type": "AnimatePosition", "duration": 0.1,
                      "loops": )" +
                     std::to_string(c.loops) +
                     R"(, "soundOnStart": "audio/key_click.wav", "soundOnStep": "audio/step1.wav",
                      "soundOnComplete": "audio/solved.wav", "spawnOnStep": { "ref": "/Drop" },
                      "activateOther": { "ref": "/Other", "component": "RotateAround" } })") +
            R"(, { "name": "Other", "components": [ { "type": "RotateAround", "enabled": false } ] })");
        // Nine steps of 0.1 s and a little more.
        Seconds(0.95f);
        auto* slider = Get<AnimatePosition>("/Slider");
        EXPECT_EQ(Recorder::Count("sound", "key_click"), 1);
        EXPECT_EQ(Recorder::Count("sound", "step1"), c.steps);
        EXPECT_EQ(Recorder::Count("sound", "solved"), c.completed ? 1 : 0);
        // Other starts out disabled, so finding it enabled shows that the completed slide switched
        // it on; the endless slide must leave it off.
        EXPECT_EQ(Get<RotateAround>("/Other")->enabled(), c.completed);
        // The counter starts at 1: copies after steps 2, 4, 6 ...
        int copies = 0;
        // Copies carry the template's name, and the template is inactive, so being active is what
        // tells them apart. Only root objects are counted, which means a copy has to be placed at
        // the top level.
        for (Transform* root : Engine::scene()->roots())
            copies += root->gameObject()->name == "Drop" && root->gameObject()->activeSelf();
        EXPECT_EQ(copies, c.steps / 2);
        // Each step takes one off the counter and each copy gives two back, so it swings between 1
        // and 0: six steps end at 1 - 6 + 6 = 1, nine at 1 - 9 + 8 = 0.
        EXPECT_EQ(slider->step, 1 - c.steps + 2 * (c.steps / 2));
        TweenManager::KillAll();
    }
}

TEST_F(AnimationBehaviours, WithoutATemplateTheStepCounterOnlyCountsDown) {
    Load(Prop("Slider", "[0, 0, 10]",
              R"({ "type": "AnimatePosition", "duration": 0.1, "loops": 4 })"));
    Seconds(0.6f);
    // With no copy to give two back, the four steps leave 1 - 4 = -3. The 0.6 s are more than the
    // 0.4 s the slide needs.
    EXPECT_EQ(Get<AnimatePosition>("/Slider")->step, -3);
}

TEST_F(AnimationBehaviours, ScaleComingBackIntoViewRestartsOnePulseWithoutDrift) {
    Load(MainCamera() + ",\n" +
         R"({ "name": "Pulse", "transform": { "position": [0, 0, 10], "scale": [1, 1, 5] },
             "components": [ { "type": "MeshRenderer", "mesh": "cube" },
                             { "type": "AnimateScale", "initScale": [2, 2, 2], "targetScale": [3, 4, 9],
                               "loops": 2, "ease": "Linear" } ] })");
    Transform* pulse = Find("/Pulse")->transform();
    auto* scale = Get<AnimateScale>("/Pulse");
    // Each visit is broken off half way, at a scale of about 2.5. A restart that took the current
    // scale as its base would be near 2.75 half way through the second visit, outside the
    // tolerance, and would grow further on the third.
    for (int visit = 0; visit < 3; ++visit) {
        SCOPED_TRACE(visit);
        pulse->SetPosition({0, 0, 10});
        Seconds(0.5f);
        EXPECT_NEAR(pulse->localScale().x, 2.5f, 0.05f) << "half way out from the rest scale";
        // The object has depth 5 and the target 9, yet 2 is expected: the z of initScale is
        // applied and then not animated.
        EXPECT_EQ(pulse->localScale().z, 2.0f) << "depth is left alone";
        pulse->SetPosition({0, 0, -10});
        Frames(1);
    }
    pulse->SetPosition({0, 0, 10});
    // Two loops of 1 s each, out and back, fit into 2.1 s. The count is finite, so no tween may be
    // left afterwards.
    Seconds(2.1f);
    EXPECT_TRUE(pulse->localScale() == Vector3(2, 2, 2)) << "back to rest after out and back";
    EXPECT_FALSE(TweenManager::IsTweening(scale));
}

TEST_F(AnimationBehaviours, EveryBurstOfAFlickerStartsFromTheBaseAndEnds) {
    // Loop counts below 1 give two legs, up and back down; from 1 on, the count is the number of
    // legs.
    const std::pair<int, int> legs[] = {{-1, 2}, {0, 2}, {1, 1}, {5, 5}};
    for (auto [loops, count] : legs) EXPECT_EQ(AnimateLight::BurstLegs(loops), count) << loops;

    // The duration covers the whole burst: two legs of 0.2 s, up from 0.2 to 1.5 and back, and
    // then 0.3 s of rest. The first burst ends at 0.4 s and the next begins at about 0.7 s.
    Load(R"({ "name": "Lamp", "components": [ { "type": "Light", "intensity": 0.2 },
        { "type": "AnimateLight", "intesity": 1.5, "duration": 0.4, "interval": 0.3, "ease": "Linear" } ] })");
    Light* light = Get<Light>("/Lamp");
    auto* flicker = Get<AnimateLight>("/Lamp");
    Seconds(0.2f);
    EXPECT_NEAR(light->intensity, 1.5f, 0.1f) << "one leg up, half the burst";
    Seconds(0.25f);
    EXPECT_NEAR(light->intensity, 0.2f, 1e-4f) << "the burst ended back at the base";
    // During the rest no tween is running; the pending call to Animate is what keeps the flicker
    // going.
    EXPECT_TRUE(flicker->IsInvoking("Animate"));
    // This leads to 0.85 s, some 0.15 s into the rising leg of the second burst, where the light
    // is well above the limit of 0.3.
    Seconds(0.4f);
    EXPECT_GT(light->intensity, 0.3f) << "the next burst after the rest";
    // The call comes in the middle of a burst. It has to end the running tween and put the light
    // back to 0.2 at once, or the raised intensity would become the base of the new burst.
    flicker->Animate();
    EXPECT_EQ(light->intensity, 0.2f) << "a call from the scene starts again from the base";
    EXPECT_FALSE(flicker->IsInvoking("Animate"));
    // Two seconds cover more than two rounds of 0.7 s. A chain left over from before the manual
    // call would overlap the new one at some point and show as two tweens.
    for (int frame = 0; frame < 200; ++frame) {
        Frames(1, 0.01f);
        ASSERT_LE(TweenManager::ActiveCount(), 1) << "one chain of bursts, never two";
    }
}

TEST_F(AnimationBehaviours, AFlickerOfNoLengthNeitherStallsNorBreaksTheLight) {
    // With no duration and no interval, a burst that started the next one on the spot would never
    // hand control back, and a division by the duration would give a value that is not finite.
    // Dark has no light at all and has to get through the same frames.
    Load(R"({ "name": "Lamp", "components": [ { "type": "Light", "intensity": 0.5 },
        { "type": "AnimateLight", "duration": 0, "interval": 0, "loops": 0 } ] },
        { "name": "Dark", "components": [ { "type": "AnimateLight" } ] })");
    Frames(20, 0.01f);
    const float intensity = Get<Light>("/Lamp")->intensity;
    EXPECT_TRUE(std::isfinite(intensity));
    // The limits are the lamp's own 0.5 and the default peak of 1; where between them the light
    // stands after 20 frames is left open.
    EXPECT_GE(intensity, 0.5f);
    EXPECT_LE(intensity, 1.0f);
}

TEST_F(AnimationBehaviours, RandomTurnsRoundHalvesToEvenAndSkipUnturnedAxes) {
    // u is a share of the full circle, and u * 360 / step is rounded to whole steps. With steps of
    // 90, 0.375 gives 1.5 and 0.625 gives 2.5; both halves go to the even 2, hence 180 twice. A
    // factor or a step of 0 gives no turn, and a factor of -1 turns the other way.
    const struct {
        float u, step, factor, turn;
    } cases[] = {
        {0.5f, 90, 1, 180},   {0.125f, 90, 1, 0},  // 0.5 step: to the even 0
        {0.375f, 90, 1, 180}, {0.625f, 90, 1, 180}, {1.0f, 90, 1, 360},
        {0.4f, 90, 0, 0},     {0.4f, 0, 1, 0},      {0.5f, 90, -1, -180},
        {0.5f, 45, 0.5f, 90}, {0.3f, 7, 1, 105},  // 15.43 steps of 7
    };
    for (const auto& c : cases)
        EXPECT_EQ(RandomRotation::Turn(c.u, c.step, c.factor), c.turn)
            << c.u << " " << c.step << " " << c.factor;

    Load(R"({ "name": "Chair", "transform": { "rotation": [10, 0, 0] },
        "components": [ { "type": "RandomRotation", "rotateAxis": [1, 1, 0], "minAngle": [0, 90, 0] } ] })");
    Frames(1);
    const Vector3 angles = Find("/Chair")->transform()->localEulerAngles();
    EXPECT_NEAR(angles.x, 10.0f, 1e-3f) << "a zero step leaves its axis";
    // The angle may be any multiple of 90, but rounding can leave it slightly below one. Adding
    // 0.01 first keeps 179.995 from giving a remainder near 90: it becomes 180.005, with remainder
    // 0.005.
    EXPECT_NEAR(std::fmod(angles.y + 0.01f, 90.0f), 0.01f, 0.02f) << angles.y;
}

TEST_F(AnimationBehaviours, TextureScrollsOnlyOnceSeenAndLeavesWithTheViewWhenAsked) {
    Load(MainCamera() + ",\n" +
         Prop("Stream", "[0, 0, -10]", R"({ "type": "AnimateTexture", "offsetSpeed": [0.5, -1],
             "initValue": [0.25, 0], "tiling": [2, 3], "destroyOffScreen": true })") +
         ",\n" + Prop("Mist", "[0, 0, 10]", R"({ "type": "AnimateTexture", "targetTexture": "",
             "targetX": "_DriftX" })") +
         ",\n" +
         Prop("Still", "[0, 0, 10]", R"({ "type": "AnimateTexture", "targetTexture": "" })") +
         ",\n" +
         Prop("Wrong", "[0, 0, 10]", R"({ "type": "AnimateTexture", "materialIndex": 3 })"));
    Frames(3);
    Material* stream = Get<MeshRenderer>("/Stream")->material();
    // The tiling is set even though the prop is still behind the camera; the scrolling, including
    // its initial value of 0.25, waits until it is seen.
    EXPECT_TRUE(stream->tiling == Vector2(2, 3));
    EXPECT_TRUE(stream->offset == Vector2(0, 0)) << "not seen yet";
    Find("/Stream")->transform()->SetPosition({0, 0, 10});
    Frames(2);
    // The offset follows the total game time, not the time since the prop was seen, so it is
    // worked out from the clock: 0.25 + 0.5t across and -t down. Mist uses the default speed of 1,
    // so its value is t itself.
    const float t = Time::time();
    EXPECT_NEAR(stream->offset.x, 0.25f + 0.5f * t, 1e-4f);
    EXPECT_NEAR(stream->offset.y, -t, 1e-4f);
    EXPECT_NEAR(Get<MeshRenderer>("/Mist")->material()->GetFloat("_DriftX"), t, 1e-4f);
    const Material* still = Get<MeshRenderer>("/Still")->material();
    EXPECT_TRUE(still->offset == Vector2(0, 0));
    EXPECT_TRUE(still->floats.empty());
    EXPECT_TRUE(Logged("AnimateTexture on /Wrong: no material 3"));

    // The stream spent its first frames out of view and survived them, so it is leaving the view
    // that destroys it, not being outside it.
    Find("/Stream")->transform()->SetPosition({0, 0, -10});
    Frames(2);
    EXPECT_EQ(Find("/Stream"), nullptr) << "gone once it left the view";
}

TEST_F(AnimationBehaviours, ColourAndMaterialValuesTweenFromTheScene) {
    // AnimateColor has from set by default: it jumps to the target colour and tweens back to the
    // sprite's own, so red falls from 1 to 0 in 0.5 s. After one frame of 0.01 s it has lost about
    // 0.02.
    Load(R"({ "name": "Sign", "components": [ { "type": "SpriteRenderer", "color": [0, 0, 0, 1] },
              { "type": "AnimateColor", "targetColor": [1, 0.5, 0, 1], "duration": 0.5, "loops": 1, "ease": "Linear" } ] },
        { "name": "Paper", "components": [ { "type": "MeshRenderer", "material": { "floats": { "_Cutoff": 0 } } },
              { "type": "AnimateMaterialProperty", "targetValue": 0.8, "duration": 0.5, "ease": "Linear" } ] },
        { "name": "Nothing", "components": [ { "type": "AnimateMaterialProperty" } ] })");
    Frames(1, 0.01f);
    EXPECT_NEAR(Get<SpriteRenderer>("/Sign")->color.r, 1.0f, 0.05f) << "from the target colour";
    Seconds(0.6f);
    EXPECT_TRUE(Get<SpriteRenderer>("/Sign")->color == Color(0, 0, 0, 1)) << "back to its own";
    EXPECT_EQ(Get<MeshRenderer>("/Paper")->material()->GetFloat("_Cutoff"), 0.0f)
        << "nothing until the scene calls Init";
    // _Cutoff is the default target property, so Paper does not name it. Nothing has no renderer,
    // and its Init has to report that and return.
    Get<AnimateMaterialProperty>("/Paper")->Init();
    Get<AnimateMaterialProperty>("/Nothing")->Init();
    Seconds(0.6f);
    // An exact comparison: the finished tween must land on the target value itself, not just close
    // to it.
    EXPECT_EQ(Get<MeshRenderer>("/Paper")->material()->GetFloat("_Cutoff"), 0.8f);
    EXPECT_TRUE(Logged("AnimateMaterialProperty on /Nothing: no renderer"));
}

}  // namespace
}  // namespace quill::testing
