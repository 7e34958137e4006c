/*
 * Checks single tweens from creation to their end: start values, delays, easing, loops, control
 * calls, targets and callbacks that change tweens while the manager is updating. A tween reads and
 * writes a local value through a getter and setter, the manager advances it when Step is called,
 * and the returned Tween is a handle to it. Small and very large steps are both used, since loop
 * ends and callbacks must come out the same. Locals have to outlive the tweens that refer to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/tween/EaseFunction.h"
#include "platform/tween/TestVector.h"
#include "platform/tween/TweenFixture.h"

namespace quill::platform {

// An angle that interpolates the short way round: the hook a rotation type uses.
struct Angle {
    // Not wrapped to one turn, so values on the way may reach or pass 360.
    float degrees = 0.0f;
};

// Replaces the general arithmetic for Tween::To<Angle>; a specialisation has to be declared before
// the first use that would instantiate the general template.
template <>
struct TweenValueTraits<Angle> {
    static Angle Lerp(const Angle& from, const Angle& to, float t) {
        // The remainder lies between -180 and 180, which picks the short way: from 350 to 10 the
        // difference of -340 becomes 20, and halfway gives 350 + 20 * 0.5 = 360.
        const float change = std::remainder(to.degrees - from.degrees, 360.0f);
        return {from.degrees + change * t};
    }
    static Angle Add(const Angle& value, const Angle& change) {
        return {value.degrees + change.degrees};
    }
    static Angle Sub(const Angle& to, const Angle& from) { return {to.degrees - from.degrees}; }
    static Angle Scale(const Angle& change, float times) { return {change.degrees * times}; }
};

namespace {

using TweenPlay = TweenFixture;
using TweenLoops = TweenFixture;
using TweenControl = TweenFixture;
using TweenCallbacks = TweenFixture;

TEST_F(TweenPlay, StartsOnTheNextUpdateAndLandsExactlyOnTheEndValue) {
    // 0.3 + (1.9 - 0.3) * 1 is not 1.9 in float arithmetic.
    float value = 0.3f;
    int completes = 0;
    const Tween tween =
        FloatTo(value, 1.9f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    // Creating the tween must not write the value; only an update does.
    EXPECT_EQ(value, 0.3f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.7f);
    Step(0.25f, 2);
    EXPECT_FLOAT_EQ(value, 1.5f);
    Step(0.25f);
    EXPECT_EQ(value, 1.9f);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(tween.IsActive());
    // One step past the end shows that a finished tween does not complete again.
    Step(0.25f);
    EXPECT_EQ(completes, 1);
}

// OutQuad at half time is 1 - 0.5^2 = 0.75, where a linear tween would read 0.5.
TEST_F(TweenPlay, DefaultEaseIsOutQuad) {
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.75f);
}

// Two one-second loops in four half-second frames. When a loop ends and another follows, its step
// callback comes before that frame's update callback; in the last frame the update comes first,
// followed by step, complete and kill.
TEST_F(TweenPlay, CallbacksComeInLifecycleOrder) {
    float value = 0.0f;
    std::vector<std::string> events;
    FloatTo(value, 1.0f, 1.0f)
        .SetLoops(2)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { events.push_back("update"); })
        .OnStepComplete([&] { events.push_back("step"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    Step(0.5f, 4);
    const std::vector<std::string> expected = {"start",  "update", "step",     "update", "update",
                                               "update", "step",   "complete", "kill"};
    EXPECT_EQ(events, expected);
}

TEST_F(TweenPlay, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    float value = 2.0f;
    int starts = 0;
    FloatTo(value, 3.0f, 1.0f).SetEase(Ease::Linear).SetRelative().SetDelay(0.5f).OnStart([&] {
        ++starts;
    });
    Step(0.25f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(starts, 0);
    value = 10.0f;
    Step(0.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 10.75f);
    Step(1.0f);
    EXPECT_EQ(value, 13.0f);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenPlay, FromShowsItsStartAtOnce) {
    struct Case {
        const char* name;
        bool relative;
        bool explicitFrom;
        float atOnce;
        float half;
        float end;
    };
    // The value starts at 5 and the end value is 1.
    const Case cases[] = {
        {"From()", false, false, 1.0f, 3.0f, 5.0f},
        {"relative From()", true, false, 6.0f, 5.5f, 5.0f},
        {"From(9)", false, true, 9.0f, 5.0f, 1.0f},
    };
    for (const auto& [name, relative, explicitFrom, atOnce, half, end] : cases) {
        float value = 5.0f;
        Tween tween = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetRelative(relative);
        // Relative has to be set before this call, because From writes the starting value
        // immediately.
        explicitFrom ? tween.From(9.0f) : tween.From();
        EXPECT_EQ(value, atOnce) << name;
        Step(0.5f);
        EXPECT_FLOAT_EQ(value, half) << name;
        Step(0.5f);
        EXPECT_EQ(value, end) << name;
    }
}

// An int is converted for a float tween. A value of an unrelated type changes nothing, so the 2
// from the first call is still there.
TEST_F(TweenPlay, FromAcceptsAnyNumberForAFloatTweenAndIgnoresOtherTypes) {
    float value = 5.0f;
    FloatTo(value, 1.0f, 1.0f).From(2);
    EXPECT_EQ(value, 2.0f);
    FloatTo(value, 1.0f, 1.0f).From(TestVector{7.0f, 7.0f});
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenPlay, UnscaledTweensMoveWhileTimeIsStopped) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    FloatTo(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is scaled time and the second unscaled, so this is a frame during a time
    // stop.
    TweenManager::Update(0.0f, 0.5f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    TweenManager::Update(0.25f, 0.5f);
    EXPECT_FLOAT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 1.0f);
}

// TestVector has no traits of its own, so its operators do the work. The first loop goes from (1,
// 1) to (3, 5); the incremental second loop adds the same change of (2, 4) and ends on (5, 9).
TEST_F(TweenPlay, TweensAnyValueTypeWithAddSubtractAndScale) {
    TestVector value{1.0f, 1.0f};
    const auto get = [&value] { return value; };
    const auto set = [&value](const TestVector& v) { value = v; };
    Tween::To<TestVector>(get, set, TestVector{3.0f, 5.0f}, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Incremental);
    Step(0.5f);
    EXPECT_EQ(value, (TestVector{2.0f, 3.0f}));
    Step(1.5f);
    EXPECT_EQ(value, (TestVector{5.0f, 9.0f}));

    Tween::To<TestVector>(get, set, TestVector{1.0f, 1.0f}, 1.0f).From(TestVector{0.0f, 3.0f});
    EXPECT_EQ(value, (TestVector{0.0f, 3.0f}));
}

// The middle reads 360 rather than the 180 of plain interpolation. The end is the given 10 and not
// the equivalent 370, because the last write uses the end value itself.
TEST_F(TweenPlay, ValueTraitsDecideTheInterpolation) {
    Angle value{350.0f};
    Tween::To<Angle>([&] { return value; }, [&](const Angle& v) { value = v; }, Angle{10.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value.degrees, 360.0f);
    Step(0.5f);
    EXPECT_EQ(value.degrees, 10.0f);
}

// The call is due on the second step; the two after it would reveal a repeat.
TEST_F(TweenPlay, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    Step(0.25f);
    EXPECT_EQ(calls, 0);
    Step(0.25f, 3);
    EXPECT_EQ(calls, 1);
}

// Yoyo after 1.25 seconds is a quarter into the way back, so 0.75; Incremental after 1.5 has one
// whole loop plus half, so 1.5. Playing 7 seconds of a three-second tween must add neither loops
// nor value. A loop count of -1 never ends.
TEST_F(TweenLoops, ValueAndStepCountAfterLoopsInSmallAndLargeSteps) {
    struct Case {
        LoopType type;
        int loops;
        float played;
        float value;
        int steps;
        bool active;
    };
    // A linear tween from 0 to 1 over one second.
    const Case cases[] = {
        {LoopType::Restart, 3, 1.5f, 0.5f, 1, true},
        {LoopType::Restart, 3, 3.0f, 1.0f, 3, false},
        {LoopType::Restart, 3, 7.0f, 1.0f, 3, false},
        {LoopType::Yoyo, 2, 1.25f, 0.75f, 1, true},
        {LoopType::Yoyo, 2, 2.0f, 0.0f, 2, false},
        {LoopType::Yoyo, 3, 3.0f, 1.0f, 3, false},
        {LoopType::Incremental, 3, 1.5f, 1.5f, 1, true},
        {LoopType::Incremental, 3, 3.0f, 3.0f, 3, false},
        {LoopType::Restart, -1, 10.5f, 0.5f, 10, true},
        {LoopType::Yoyo, -1, 5.25f, 0.75f, 5, true},
        {LoopType::Incremental, -1, 4.5f, 4.5f, 4, true},
    };
    // Each row runs in quarter-second frames and again as one step, with the same expected result;
    // played times are multiples of 0.25 so the frame count is exact.
    for (const bool oneStep : {false, true}) {
        for (const auto& [type, loops, played, expected, expectedSteps, active] : cases) {
            float value = 0.0f;
            int steps = 0;
            const Tween tween = FloatTo(value, 1.0f, 1.0f)
                                    .SetEase(Ease::Linear)
                                    .SetLoops(loops, type)
                                    .OnStepComplete([&] { ++steps; });
            oneStep ? Step(played) : Step(0.25f, static_cast<int>(played / 0.25f));
            const auto row = ::testing::Message()
                             << "type " << static_cast<int>(type) << " loops " << loops << " after "
                             << played << "s" << (oneStep ? " in one step" : "");
            EXPECT_FLOAT_EQ(value, expected) << row;
            EXPECT_EQ(steps, expectedSteps) << row;
            EXPECT_EQ(tween.IsActive(), active) << row;
            // Rows that are still active would otherwise write into this row's value after it is
            // gone.
            TweenManager::KillAll();
        }
    }
}

// Loops that scene data makes far shorter than a frame, or too short for the loop clock to count
// in, let the frame end: a finite tween ends on its last loop's value, an endless one goes on.
TEST_F(TweenLoops, LoopsFarShorterThanAStepStillLetItEnd) {
    struct Case {
        float duration;
        int loops;
        LoopType type;
        bool active;
        float value;  // NaN: anywhere along the way
    };
    // NaN marks rows without one fixed result; it compares unequal even to itself, so the check
    // below uses isnan.
    const float along = std::nanf("");
    // Yoyo ends on 0 after an even number of loops and on 1 after an odd one, so the count must
    // stay exact even at two billion. The row with 200001 loops of a microsecond lasts about 0.2
    // seconds and fits into a single step.
    const Case cases[] = {
        {0.0f, 2000000000, LoopType::Yoyo, false, 0.0f},
        {0.0f, 2000000001, LoopType::Yoyo, false, 1.0f},
        {1e-30f, 2000000000, LoopType::Restart, false, 1.0f},
        {1e-30f, 2000000000, LoopType::Incremental, false, 2e9f},
        {1e-6f, 200001, LoopType::Yoyo, false, 1.0f},
        {1e-30f, -1, LoopType::Yoyo, true, along},
        {1e-7f, -1, LoopType::Restart, true, along},
    };
    for (const auto& [duration, loops, type, active, expected] : cases) {
        float value = 0.0f;
        const Tween tween =
            FloatTo(value, 1.0f, duration).SetEase(Ease::Linear).SetLoops(loops, type);
        // Reaching the next line at all is part of the test, since walking through the loops one
        // by one could hold up the frame.
        Step(0.25f);
        Step(0.25f);
        const auto row = ::testing::Message() << duration << " s, " << loops << " loops, type "
                                              << static_cast<int>(type);
        EXPECT_EQ(tween.IsActive(), active) << row;
        if (std::isnan(expected)) {
            EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << row << ": " << value;
        } else {
            EXPECT_FLOAT_EQ(value, expected) << row;
        }
        TweenManager::KillAll();
    }
}

// A quarter into the way back, the curve is read at 0.75, giving 0.9375. Easing the return trip
// afresh would give 1 - 0.4375 = 0.5625 instead.
TEST_F(TweenLoops, YoyoPlaysTheSameEasedCurveBackwards) {
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
    Step(1.25f);
    EXPECT_FLOAT_EQ(value, EaseFunction::Evaluate(Ease::OutQuad, 0.75f));
}

// InOutBack overshoots between its ends, so exact values show that the tween is put on each loop's
// end before the callback runs. Four half-second loops fit well within the ten-second step, and
// completion comes after all four.
TEST_F(TweenLoops, LargeStepFiresEveryLoopEndInOrderOnItsValue) {
    struct Case {
        LoopType type;
        std::vector<float> atSteps;
    };
    const Case cases[] = {
        {LoopType::Incremental, {1.0f, 2.0f, 3.0f, 4.0f}},
        {LoopType::Yoyo, {1.0f, 0.0f, 1.0f, 0.0f}},
        {LoopType::Restart, {1.0f, 1.0f, 1.0f, 1.0f}},
    };
    for (const auto& [type, atSteps] : cases) {
        float value = 0.0f;
        std::vector<float> seen;
        int completes = 0;
        FloatTo(value, 1.0f, 0.5f)
            .SetEase(Ease::InOutBack)
            .SetLoops(4, type)
            .OnStepComplete([&] { seen.push_back(value); })
            .OnComplete([&] {
                EXPECT_EQ(seen.size(), 4u);
                ++completes;
            });
        Step(10.0f);
        EXPECT_EQ(seen, atSteps) << static_cast<int>(type);
        EXPECT_EQ(value, atSteps.back());
        EXPECT_EQ(completes, 1);
    }
}

// Complete is called in the second loop. It reports one more step, not one for every loop it
// skips, so three-loop rows also count 2, though the value is that of the last loop.
TEST_F(TweenControl, CompleteJumpsToTheEndOfTheLastLoop) {
    struct Case {
        LoopType type;
        int loops;
        float end;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, 1.0f},
        {LoopType::Yoyo, 2, 0.0f},
        {LoopType::Incremental, 3, 3.0f},
        // An endless tween ends the loop it is in.
        {LoopType::Incremental, -1, 2.0f},
    };
    for (const auto& [type, loops, end] : cases) {
        float value = 0.0f;
        int steps = 0;
        int completes = 0;
        Tween tween = FloatTo(value, 1.0f, 1.0f)
                          .SetLoops(loops, type)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completes; });
        Step(1.25f);
        tween.Complete();
        EXPECT_EQ(value, end) << static_cast<int>(type);
        EXPECT_EQ(steps, 2) << static_cast<int>(type);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(tween.IsActive());
    }
}

// No step has run, so Complete itself must read the start value of 4 and fire the start callback
// before it lands on 4 + 1 = 5.
TEST_F(TweenControl, CompleteBeforeTheFirstUpdateReadsTheStartValue) {
    float value = 4.0f;
    int starts = 0;
    FloatTo(value, 1.0f, 1.0f).SetRelative().OnStart([&] { ++starts; }).Complete();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(starts, 1);
}

// The delay takes half of the first second, leaving 0.5. Time that passes while paused is not made
// up later. Restart writes the start value at once and waits out the delay again, so 0.75 seconds
// afterwards the value is 0.25.
TEST_F(TweenControl, PausePlayAndRestart) {
    float value = 0.0f;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween.Pause();
    EXPECT_FALSE(tween.IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    tween.Play();
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    tween.Restart();
    EXPECT_EQ(value, 0.0f);
    Step(0.25f);
    EXPECT_EQ(value, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(tween.IsPlaying());
}

// The delay counts in neither number: 3.5 - 2 = 1.5 seconds elapsed, which is one finished loop
// and 0.5 into the second. Passing false asks about a single loop.
TEST_F(TweenControl, ElapsedAndDurationWithAndWithoutLoops) {
    float value = 0.0f;
    const Tween tween = FloatTo(value, 1.0f, 1.0f).SetLoops(3).SetDelay(2.0f);
    Step(3.5f);
    EXPECT_EQ(tween.Duration(), 3.0f);
    EXPECT_EQ(tween.Duration(false), 1.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 1.5f);
    EXPECT_FLOAT_EQ(tween.Elapsed(false), 0.5f);
    EXPECT_EQ(tween.CompletedLoops(), 1);
}

// Kill leaves the values where they are and fires only the kill callback; Complete moves to the
// end value and fires both. The returned counts cover live tweens only, so a second Kill on the
// same target gives 0.
TEST_F(TweenControl, KillAndCompleteByTarget) {
    Object owner;
    Object other;
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    int kills = 0;
    int completes = 0;
    // The handle is passed by value, yet the settings reach the tween it refers to.
    const auto shape = [&](Tween tween, const Object* target) {
        tween.SetEase(Ease::Linear).SetTarget(target).OnKill([&] { ++kills; }).OnComplete([&] {
            ++completes;
        });
    };
    shape(FloatTo(a, 1.0f, 1.0f), &owner);
    shape(FloatTo(b, 1.0f, 1.0f), &owner);
    shape(FloatTo(c, 1.0f, 1.0f), &other);
    Step(0.5f);
    EXPECT_TRUE(TweenManager::IsTweening(&owner));
    EXPECT_EQ(TweenManager::Kill(&owner), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(TweenManager::IsTweening(&owner));
    EXPECT_EQ(TweenManager::Kill(&owner), 0);
    Step(0.25f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.75f);

    EXPECT_EQ(TweenManager::Complete(&other), 1);
    EXPECT_EQ(c, 1.0f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 3);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

// Tweens may share an id, and KillById ends all that carry it while leaving the third one alone.
TEST_F(TweenControl, KillByIdAndKillAll) {
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f).SetId("fade");
    FloatTo(value, 1.0f, 1.0f).SetId("fade");
    FloatTo(value, 1.0f, 1.0f).SetId("bob");
    EXPECT_EQ(TweenManager::ActiveCount(), 3);
    EXPECT_EQ(TweenManager::KillById("fade"), 2);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
    EXPECT_EQ(TweenManager::KillAll(), 1);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenControl, DeadTargetEndsTheTweenWithoutCallingAnything) {
    // Whatever reaches the tween next after its target died.
    const std::pair<const char*, void (*)(Tween&)> nextActs[] = {
        {"update", [](Tween&) { Step(0.25f); }},
        {"kill", [](Tween& tween) { tween.Kill(); }},
        {"kill all", [](Tween&) { TweenManager::KillAll(); }},
        {"complete", [](Tween& tween) { tween.Complete(); }},
        {"restart", [](Tween& tween) { tween.Restart(); }},
    };
    for (const auto& [name, act] : nextActs) {
        auto owner = std::make_unique<Object>();
        float value = 0.0f;
        int writes = 0;
        int callbacks = 0;
        Tween tween = Tween::To<float>([&] { return value; },
                                       [&](const float& v) {
                                           value = v;
                                           ++writes;
                                       },
                                       1.0f, 1.0f)
                          .SetTarget(owner.get())
                          .OnUpdate([&] { ++callbacks; })
                          .OnComplete([&] { ++callbacks; })
                          .OnKill([&] { ++callbacks; });
        // This frame makes the single write and the single update callback that the counts below
        // allow.
        Step(0.25f);
        owner.reset();
        // From here the tween must end silently: neither the setter nor any callback, the kill one
        // included, may run once the target is gone.
        act(tween);
        Step(0.25f);
        EXPECT_EQ(writes, 1) << name;
        EXPECT_EQ(callbacks, 1) << name;
        EXPECT_FALSE(tween.IsActive()) << name;
        EXPECT_EQ(TweenManager::ActiveCount(), 0) << name;
    }
}

// The step is long enough for all five loops, so the target has to be checked again after each
// callback, not just once per update.
TEST_F(TweenControl, TargetDyingInACallbackStopsTheRestOfTheStep) {
    auto owner = std::make_unique<Object>();
    float value = 0.0f;
    int steps = 0;
    FloatTo(value, 1.0f, 1.0f).SetTarget(owner.get()).SetLoops(5).OnStepComplete([&] {
        if (++steps == 2) owner.reset();
    });
    Step(10.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenCallbacks, KillingALaterTweenInACallbackSilencesItForTheFrame) {
    float a = 0.0f;
    float b = 0.0f;
    int bUpdates = 0;
    int bKills = 0;
    // Declared before the first tween so its callback can refer to it; the handle is filled in
    // below, before any step runs.
    Tween later;
    FloatTo(a, 1.0f, 1.0f).OnUpdate([&] { later.Kill(); });
    later = FloatTo(b, 1.0f, 1.0f).OnUpdate([&] { ++bUpdates; }).OnKill([&] { ++bKills; });
    // The second frame calls Kill on a handle that is already dead, which must not fire the kill
    // callback again.
    Step(0.25f, 2);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(bUpdates, 0);
    EXPECT_EQ(bKills, 1);
}

TEST_F(TweenCallbacks, TweensCreatedInACallbackStartOnTheNextUpdate) {
    float a = 0.0f;
    // Sized up front because the tweens keep references to the elements, which a growing vector
    // would invalidate.
    std::vector<float> created(200, 0.0f);
    bool spawned = false;
    FloatTo(a, 1.0f, 1.0f).OnUpdate([&] {
        // The update callback runs again on the second step and must not start another 200 tweens
        // on the same values.
        if (spawned) return;
        spawned = true;
        // Enough to make the manager's storage grow while it is being walked.
        for (auto& value : created) FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(0.25f);
    EXPECT_EQ(created.front(), 0.0f);
    EXPECT_EQ(created.back(), 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(created.front(), 0.25f);
    EXPECT_FLOAT_EQ(created.back(), 0.25f);
}

// The tween is endless and the step spans ten loops. Killing it in the second step callback stops
// it there, on the 2 of two incremental loops, and a kill is not a completion.
TEST_F(TweenCallbacks, KillingItselfMidStepStopsFurtherLoops) {
    float value = 0.0f;
    int steps = 0;
    int completes = 0;
    Tween tween;
    tween = FloatTo(value, 1.0f, 1.0f)
                .SetLoops(-1, LoopType::Incremental)
                .OnStepComplete([&] {
                    if (++steps == 2) tween.Kill();
                })
                .OnComplete([&] { ++completes; });
    Step(10.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenCallbacks, KillAllOrCompleteFromACallback) {
    float a = 0.0f;
    float b = 0.0f;
    int bUpdates = 0;
    // The first tween kills itself as well as the one not yet updated in this frame, whose
    // callback must then stay silent.
    FloatTo(a, 1.0f, 1.0f).OnUpdate([] { TweenManager::KillAll(); });
    FloatTo(b, 1.0f, 1.0f).OnUpdate([&] { ++bUpdates; });
    Step(0.25f);
    EXPECT_EQ(bUpdates, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);

    Object owner;
    int completes = 0;
    // Complete reaches the tween whose callback is still running, so it must finish once without
    // calling itself endlessly.
    FloatTo(a, 5.0f, 1.0f).SetTarget(&owner).OnUpdate([&] { TweenManager::Complete(&owner); });
    FloatTo(b, 5.0f, 1.0f).SetTarget(&owner).OnComplete([&] { ++completes; });
    Step(0.25f);
    EXPECT_EQ(a, 5.0f);
    EXPECT_EQ(b, 5.0f);
    EXPECT_EQ(completes, 1);
}

// The callback holds a copy of its own handle, and Restart there revives the tween that is just
// completing. Three runs of one second fit into the four seconds stepped; the third completion
// does not restart, so the tween ends.
TEST_F(TweenCallbacks, ACallbackMayHoldItsOwnHandleOrRestartIt) {
    float value = 0.0f;
    int completes = 0;
    Tween tween = FloatTo(value, 1.0f, 1.0f).SetEase(Ease::Linear);
    tween.OnComplete([tween, &completes]() mutable {
        if (++completes < 3) tween.Restart();
    });
    Step(0.5f, 8);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, 1.0f);
}

}  // namespace
}  // namespace quill::platform
