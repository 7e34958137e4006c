/*
 * Checks how a Sequence places child tweens, intervals and callbacks on one timeline and plays
 * them as a single tween. Tests build the sequence first, then advance time with Step and compare
 * plain floats that the children write through references. Building has to come before the first
 * step, because a sequence that already plays refuses additions. The floats must outlive the
 * tweens that write them, which is why table-driven tests may need to empty the manager between
 * rows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenFixture.h"

namespace quill::platform {
namespace {

using SequenceTimeline = TweenFixture;
using SequenceLoops = TweenFixture;
using SequenceControl = TweenFixture;

// Linear, so that values read as times.
Tween Linear(float& value, float end = 1.0f, float duration = 1.0f) {
    // Under the default ease, OutQuad, half a second would read 0.75 instead of 0.5, and the
    // sample tables would no longer be times.
    return TweenFixture::FloatTo(value, end, duration).SetEase(Ease::Linear);
}

struct Pair {
    float a;
    float b;
};

// Each row builds a sequence from the same two one-second tweens and samples both values along the
// way.
TEST_F(SequenceTimeline, PlacesTweensOnItsTimeline) {
    struct Case {
        const char* name;
        // A plain function pointer is enough since the row lambdas capture nothing.
        void (*build)(Sequence&, Tween, Tween);
        float duration;
        std::vector<std::pair<float, Pair>> samples;  // time since start, expected a and b
    };
    // Durations follow the latest end: with insert, b runs from 0.5 to 1.5, so the total is 1.5
    // and b is half done at 1.0. Prepend moves a back by b's length, so a runs from 1 to 2. A
    // child's own delay counts as part of its length: joined at 0 with a delay of 1, b ends at 2.
    const Case cases[] = {
        {"append",
         [](Sequence& s, Tween a, Tween b) { s.Append(a).Append(b); },
         2.0f,
         {{0.5f, {0.5f, 0.0f}}, {1.5f, {1.0f, 0.5f}}, {2.0f, {1.0f, 1.0f}}}},
        {"join",
         [](Sequence& s, Tween a, Tween b) { s.Append(a).Join(b); },
         1.0f,
         {{0.5f, {0.5f, 0.5f}}, {1.0f, {1.0f, 1.0f}}}},
        {"insert",
         [](Sequence& s, Tween a, Tween b) { s.Append(a).Insert(0.5f, b); },
         1.5f,
         {{0.5f, {0.5f, 0.0f}}, {1.0f, {1.0f, 0.5f}}, {1.5f, {1.0f, 1.0f}}}},
        {"interval",
         [](Sequence& s, Tween a, Tween b) { s.Append(a).AppendInterval(1).Append(b); },
         3.0f,
         {{1.5f, {1.0f, 0.0f}}, {2.5f, {1.0f, 0.5f}}}},
        {"prepend interval",
         [](Sequence& s, Tween a, Tween b) { s.Append(a).Join(b).PrependInterval(0.5f); },
         1.5f,
         {{0.5f, {0.0f, 0.0f}}, {1.0f, {0.5f, 0.5f}}}},
        {"prepend",
         [](Sequence& s, Tween a, Tween b) { s.Append(a).Prepend(b); },
         2.0f,
         {{0.5f, {0.0f, 0.5f}}, {1.5f, {0.5f, 1.0f}}}},
        {"own delay",
         [](Sequence& s, Tween a, Tween b) { s.Append(a).Join(b.SetDelay(1)); },
         2.0f,
         {{0.5f, {0.5f, 0.0f}}, {1.5f, {1.0f, 0.5f}}}},
    };
    for (const auto& [name, build, duration, samples] : cases) {
        Pair value{0.0f, 0.0f};
        Sequence sequence = Sequence::Create();
        build(sequence, Linear(value.a), Linear(value.b));
        EXPECT_EQ(sequence.Duration(), duration) << name;
        float now = 0.0f;
        for (const auto& [time, expected] : samples) {
            // Steps only the time since the previous sample: from 0.5 to 1.5 is 4 frames. The cast
            // truncates, so sample times must be multiples of 0.25.
            Step(0.25f, static_cast<int>((time - now) / 0.25f));
            now = time;
            EXPECT_FLOAT_EQ(value.a, expected.a) << name << " at " << time;
            EXPECT_FLOAT_EQ(value.b, expected.b) << name << " at " << time;
        }
        // Some rows stop before their sequence ends, and a surviving tween would write into this
        // row's value after it is gone.
        TweenManager::KillAll();
    }
}

// The first step ends inside the interval, so the 2 written there is what the second tween starts
// from. Half a second into that tween the value is 2 + (3 - 2) * 0.5 = 2.5; a start value read at
// build time would give another result.
TEST_F(SequenceTimeline, ReadsEachStartValueWhenThatTweenStarts) {
    float value = 0.0f;
    Sequence::Create().Append(Linear(value, 1.0f)).AppendInterval(1.0f).Append(Linear(value, 3.0f));
    Step(1.5f);
    EXPECT_EQ(value, 1.0f);
    value = 2.0f;
    Step(1.0f);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

// One step of 5 seconds covers the whole two-second timeline. The children must be brought to each
// callback's time before it runs: at 0.5 of a two-second tween the value is 0.25, not the final 1.
// Order follows time, not the order of the calls that added the callbacks.
TEST_F(SequenceTimeline, CallbacksSeeTheTimelineAtTheirOwnTimeEvenInOneLargeStep) {
    float value = 0.0f;
    std::vector<std::string> events;
    Sequence sequence = Sequence::Create();
    sequence.InsertCallback(0.0f, [&] { events.push_back("begin " + std::to_string(value)); })
        .Append(Linear(value, 1.0f, 2.0f))
        .InsertCallback(0.5f, [&] { events.push_back("quarter " + std::to_string(value)); })
        .AppendCallback([&] { events.push_back("end " + std::to_string(value)); });
    sequence.OnComplete([&] { events.push_back("complete"); });
    Step(5.0f);
    const std::vector<std::string> expected = {"begin 0.000000", "quarter 0.250000", "end 1.000000",
                                               "complete"};
    EXPECT_EQ(events, expected);
}

TEST_F(SequenceTimeline, ChildrenKeepTheirOwnEaseAndLoops) {
    float value = 0.0f;
    float other = 0.0f;
    Sequence::Create()
        .Append(Linear(value, 1.0f, 0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InQuad))
        .Append(Linear(other));
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    Step(0.25f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(other, 0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(other, 0.5f);
}

// The inner sequence takes 2 seconds, so after 1.5 its second tween is half done and the outer
// one's last tween has not begun. The active count stays 1 because nested sequences and children
// are not counted on their own.
TEST_F(SequenceTimeline, NestedSequencePlaysAsOneTween) {
    Pair value{0.0f, 0.0f};
    float last = 0.0f;
    Sequence inner = Sequence::Create();
    inner.Append(Linear(value.a)).Append(Linear(value.b));
    Sequence::Create().Append(inner).Append(Linear(last));
    Step(1.5f);
    EXPECT_FLOAT_EQ(value.b, 0.5f);
    EXPECT_EQ(last, 0.0f);
    Step(1.0f);
    EXPECT_EQ(value.b, 1.0f);
    EXPECT_FLOAT_EQ(last, 0.5f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}

// At 2.5 seconds, Restart is 0.5 into its second loop with b rewound to 0, while Yoyo is back at
// position 1.5, where a is still 1 and b is 0.5. Both types report two finished loops, and both
// are over at 4.0, so no row leaves a tween behind.
TEST_F(SequenceLoops, RestartAndYoyoLoops) {
    struct Case {
        LoopType type;
        std::vector<std::pair<float, Pair>> samples;
        int callbacks;
    };
    // Two loops of: a (0..1), then b (1..2), then a callback; sampled every half second.
    const Case cases[] = {
        {LoopType::Restart,
         {{1.5f, {1.0f, 0.5f}}, {2.5f, {0.5f, 0.0f}}, {3.5f, {1.0f, 0.5f}}, {4.0f, {1.0f, 1.0f}}},
         2},
        // On the way back children play backwards; the callback fires going forward only.
        {LoopType::Yoyo,
         {{1.5f, {1.0f, 0.5f}}, {2.5f, {1.0f, 0.5f}}, {3.5f, {0.5f, 0.0f}}, {4.0f, {0.0f, 0.0f}}},
         1},
    };
    for (const auto& [type, samples, expectedCallbacks] : cases) {
        Pair value{0.0f, 0.0f};
        int callbacks = 0;
        int steps = 0;
        int completes = 0;
        Sequence sequence = Sequence::Create();
        sequence.Append(Linear(value.a)).Append(Linear(value.b)).AppendCallback([&] {
            ++callbacks;
        });
        sequence.SetLoops(2, type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        float now = 0.0f;
        for (const auto& [time, expected] : samples) {
            Step(0.5f, static_cast<int>((time - now) / 0.5f));
            now = time;
            EXPECT_FLOAT_EQ(value.a, expected.a) << static_cast<int>(type) << " at " << time;
            EXPECT_FLOAT_EQ(value.b, expected.b) << static_cast<int>(type) << " at " << time;
        }
        EXPECT_EQ(callbacks, expectedCallbacks);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(sequence.IsActive());
    }
}

// The tween is relative, so a loop that did not rewind the value first would report 1, 2 and 3
// instead of 1 each time. The loop's own callback comes after the timeline callback placed at its
// end.
TEST_F(SequenceLoops, LargeStepThroughSeveralLoopsFiresEverythingInOrder) {
    float value = 0.0f;
    std::vector<std::string> events;
    Sequence sequence = Sequence::Create();
    sequence.AppendCallback([&] { events.push_back("begin"); })
        .Append(Linear(value).SetRelative())
        .AppendCallback([&] { events.push_back("end " + std::to_string(value)); });
    sequence.SetLoops(3).OnStepComplete([&] { events.push_back("loop"); });
    Step(100.0f);
    const std::vector<std::string> once = {"begin", "end 1.000000", "loop"};
    std::vector<std::string> expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(events, expected);
    EXPECT_EQ(value, 1.0f);
}

// Two relative tweens carry the value 0 to 1 to 2. After 2.5 seconds the second loop is at 0.5,
// which needs both children undone; continuing from 2 would give 2.5 and a second loop end of 4.
TEST_F(SequenceLoops, RestartRewindsAChainOnOneValue) {
    float value = 0.0f;
    std::vector<float> atLoopEnd;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(value).SetRelative()).Append(Linear(value).SetRelative());
    sequence.SetLoops(2).OnStepComplete([&] { atLoopEnd.push_back(value); });
    Step(2.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Step(1.5f);
    EXPECT_EQ(atLoopEnd, (std::vector<float>{2.0f, 2.0f}));
}

// Once appended, the child no longer counts as a tween of its own. The step of 0.5 falls into the
// interval, where a child still driven by the manager would already read 0.5. Killing the sequence
// kills the child too and fires its kill callback once.
TEST_F(SequenceControl, ChildrenAreDrivenByTheSequenceOnly) {
    float value = 0.0f;
    int childKills = 0;
    Tween child = Linear(value).OnKill([&] { ++childKills; });
    Sequence sequence = Sequence::Create();
    sequence.AppendInterval(1.0f).Append(child);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
    Step(0.5f);
    EXPECT_EQ(value, 0.0f);
    sequence.Kill();
    EXPECT_EQ(childKills, 1);
    EXPECT_FALSE(child.IsActive());
}

TEST_F(SequenceControl, RefusesTweensThatAlreadyPlayAndChangesOnceItPlays) {
    float value = 0.0f;
    float other = 0.0f;
    Tween playing = Linear(value);
    Step(0.25f);
    Sequence sequence = Sequence::Create();
    sequence.AppendInterval(1.0f).Append(playing);
    EXPECT_EQ(sequence.Duration(), 1.0f);
    // This step also starts the sequence, which closes it to the Append below.
    Step(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // Cleared so that the line found afterwards can only come from the second refusal.
    Log::Clear();
    sequence.Append(Linear(other));
    EXPECT_EQ(sequence.Duration(), 1.0f);
    EXPECT_FALSE(Log::Lines().empty());
}

// Restart rewinds at once, without waiting for an update. The next 1.5 seconds put b at 0.5; had
// the earlier half second still counted, b would be 1. Complete then finishes both children and
// fires the pending callback.
TEST_F(SequenceControl, CompleteAndRestart) {
    Pair value{0.0f, 0.0f};
    int callbacks = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(value.a)).Append(Linear(value.b)).AppendCallback([&] { ++callbacks; });
    Step(0.5f);
    sequence.Restart();
    EXPECT_EQ(value.a, 0.0f);
    Step(1.5f);
    EXPECT_FLOAT_EQ(value.b, 0.5f);
    sequence.Complete();
    EXPECT_EQ(value.a, 1.0f);
    EXPECT_EQ(value.b, 1.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(sequence.IsActive());
}

// The child whose target died keeps its last value of 0.5, while the one joined to it plays on to
// 1.
TEST_F(SequenceControl, AChildWithADeadTargetDropsOutAlone) {
    auto owner = std::make_unique<Object>();
    Pair value{0.0f, 0.0f};
    Sequence::Create().Append(Linear(value.a).SetTarget(owner.get())).Join(Linear(value.b));
    Step(0.5f);
    owner.reset();
    Step(0.5f);
    EXPECT_FLOAT_EQ(value.a, 0.5f);
    EXPECT_EQ(value.b, 1.0f);
}

// The callback runs at 1 second inside a step of 2. Killing the sequence there stops the rest of
// that step, so b never moves, and the tween started in the callback waits for the next update
// before it advances.
TEST_F(SequenceControl, CallbacksMayKillTheSequenceOrStartNewTweens) {
    Pair value{0.0f, 0.0f};
    float spawned = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(value.a))
        .AppendCallback([&] {
            Linear(spawned);
            sequence.Kill();
        })
        .Append(Linear(value.b));
    Step(2.0f);
    EXPECT_EQ(value.a, 1.0f);
    EXPECT_EQ(value.b, 0.0f);
    EXPECT_EQ(spawned, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(spawned, 0.5f);
}

// The target is set on the sequence, not on the child. Complete by target returns 1, counting the
// sequence alone, and carries the child to its end value.
TEST_F(SequenceControl, KillByTargetReachesTheSequence) {
    Object owner;
    float value = 0.0f;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(value)).SetTarget(&owner);
    Step(0.25f);
    EXPECT_TRUE(TweenManager::IsTweening(&owner));
    EXPECT_EQ(TweenManager::Complete(&owner), 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

}  // namespace
}  // namespace quill::platform
