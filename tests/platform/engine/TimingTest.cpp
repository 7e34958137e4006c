/*
 * Steps delayed calls and coroutines through whole frames of 0.1 s unscaled time and checks in
 * which frame, and in which order, each one fires. The component under test counts its ticks and
 * notes the frame number of each, while its coroutines and LateUpdate append to the shared log
 * behind Calls(). A test starts a timer or routine, moves time on with Frames, then reads the
 * counters or that log. The Count() of each scheduler shows whether finished or orphaned entries
 * are gone.
 */
#include "EngineTestSupport.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/TypeBuilder.h"

namespace quill::platform::testing {

namespace {

class Ticker : public Behaviour {
public:
    int ticks = 0;
    std::vector<int> frames;
    void Tick() {
        ++ticks;
        frames.push_back(Time::frameCount());
    }

    Routine WaitThenTick(float seconds) {
        co_await WaitSeconds(seconds);
        Tick();
    }
    Routine TickEveryFrame(int count) {
        for (int i = 0; i < count; ++i) {
            co_await WaitFrames(1);
            Tick();
        }
    }
    Routine Outer() {
        co_await Inner();
        Calls().push_back("outer done");
    }
    Routine Inner() {
        co_await WaitSeconds(0.25f);
        Calls().push_back("inner done");
    }
    Routine AtEndOfFrame() {
        co_await WaitEndOfFrame();
        Calls().push_back("end of frame");
    }
    Routine SwitchOwnObjectOff() {
        co_await WaitFrames(1);
        gameObject()->SetActive(false);
        Calls().push_back("still running after switching off");
        co_await WaitFrames(1);
        Calls().push_back("never");
    }

protected:
    void LateUpdate() override { Calls().push_back("late"); }
};

// Invoke, InvokeRepeating and CancelInvoke take a string, so Tick has to be registered under that
// name to be found.
QUILL_TYPE(Ticker, Behaviour) {
    type.Method("Tick", &Ticker::Tick);
}

}  // namespace

using TimingTest = EngineTest;

TEST_F(TimingTest, InvokeRunsByNameInScaledTime) {
    Ticker* ticker = Make<Ticker>("T");
    Time::SetTimeScale(0.5f);
    ticker->Invoke("Tick", 1.0f);
    EXPECT_TRUE(ticker->IsInvoking("Tick"));
    Frames(19);  // 0.95 s of scaled time at dt 0.1 and scale 0.5
    EXPECT_EQ(ticker->ticks, 0);
    Frames(1);
    EXPECT_EQ(ticker->ticks, 1);
    EXPECT_FALSE(ticker->IsInvoking());
    // The scale is static state, not the component's, so it is put back to 1 here.
    Time::SetTimeScale(1.0f);
}

TEST_F(TimingTest, InvokeRepeatingKeepsItsRhythmUntilCancelled) {
    Ticker* ticker = Make<Ticker>("T");
    ticker->InvokeRepeating("Tick", 0.0f, 1.0f);
    Frames(1);
    EXPECT_EQ(ticker->ticks, 1) << "a delay of 0 runs in the next timer pass";
    // Counted from the call, ticks fall due at 0, 1, 2 and 3 s, all within 3.1 s, which makes four
    // with the one already seen.
    Frames(30);  // 3.1 s
    EXPECT_EQ(ticker->ticks, 4);
    ticker->CancelInvoke("Tick");
    Frames(30);
    EXPECT_EQ(ticker->ticks, 4);
}

TEST_F(TimingTest, UnknownMethodsAreLoggedAndDestroyedOwnersDropTheirTimers) {
    Ticker* ticker = Make<Ticker>("T");
    ticker->Invoke("NoSuchMethod", 0.1f);
    EXPECT_TRUE(Logged("Invoke: Ticker has no method NoSuchMethod"));
    ticker->InvokeRepeating("Tick", 0.1f, 0.1f);
    Destroy(ticker->gameObject());
    Frames(5);
    EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(TimingTest, AZeroWaitResumesOnTheNextFrameNeverInsideTheStartingCall) {
    Ticker* ticker = Make<Ticker>("T");
    Frames(1);
    ticker->StartRoutine(ticker->WaitThenTick(0.0f));
    EXPECT_EQ(ticker->ticks, 0);
    const int started = Time::frameCount();
    Frames(1);
    ASSERT_EQ(ticker->ticks, 1);
    EXPECT_EQ(ticker->frames[0], started + 1);
}

TEST_F(TimingTest, RoutinesWaitSecondsAndFrames) {
    Ticker* ticker = Make<Ticker>("T");
    ticker->StartRoutine(ticker->WaitThenTick(0.5f));
    Frames(4);
    EXPECT_EQ(ticker->ticks, 0);
    Frames(1);
    EXPECT_EQ(ticker->ticks, 1);

    // Three more ticks join the one from the first routine, giving 4. The two spare frames show
    // that a finished routine neither ticks again nor stays in the scheduler.
    ticker->StartRoutine(ticker->TickEveryFrame(3));
    Frames(5);
    EXPECT_EQ(ticker->ticks, 4);
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(TimingTest, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    Ticker* a = Make<Ticker>("A");
    Ticker* b = Make<Ticker>("B");
    a->StartRoutine(a->WaitThenTick(1.0f));
    b->StartRoutine(b->WaitThenTick(1.0f));
    // Both routines are stopped 0.2 s into a 1 s wait, so neither has ticked yet.
    Frames(2);
    a->gameObject()->SetActive(false);
    Destroy(b->gameObject());
    Frames(1);
    a->gameObject()->SetActive(true);
    // 2 s is well past the original wait, so a routine that had merely been paused would have
    // ticked by now.
    Frames(20);
    EXPECT_EQ(a->ticks, 0) << "reactivation does not resume a stopped routine";
    EXPECT_EQ(RoutineScheduler::Count(), 0u);

    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->StartRoutine(a->WaitThenTick(0.0f))) << "an inactive object starts nothing";
}

TEST_F(TimingTest, ARoutineMaySwitchOffItsOwnObject) {
    Ticker* ticker = Make<Ticker>("T");
    ticker->StartRoutine(ticker->SwitchOwnObjectOff());
    Frames(4);
    // The exact match also rules out "late": the routine resumes and switches the object off
    // before the first LateUpdate could run.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"still running after switching off"}));
}

TEST_F(TimingTest, AwaitingARoutineWaitsForItToEnd) {
    Ticker* ticker = Make<Ticker>("T");
    ticker->StartRoutine(ticker->Outer());
    Frames(5);
    auto& calls = Calls();
    // LateUpdate logs in each frame the routine waits through; only the order of the two routines
    // matters here.
    std::erase(calls, "late");
    EXPECT_EQ(calls, (std::vector<std::string>{"inner done", "outer done"}));
}

TEST_F(TimingTest, EndOfFrameWaitsResumeAfterLateUpdate) {
    Ticker* ticker = Make<Ticker>("T");
    Frames(1);
    // Drops what the warm-up frame logged, so the log holds a single frame.
    Calls().clear();
    ticker->StartRoutine(ticker->AtEndOfFrame());
    Frames(1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"late", "end of frame"}));
}

TEST_F(TimingTest, RealTimeAdvancesWhileScaledTimeIsFrozen) {
    Time::SetTimeScale(0.0f);
    const float scaled = Time::time();
    const float real = Time::unscaledTime();
    Frames(10);
    EXPECT_FLOAT_EQ(Time::time(), scaled);
    EXPECT_NEAR(Time::unscaledTime() - real, 1.0f, 1e-5f);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    Time::SetTimeScale(1.0f);
}

}  // namespace quill::platform::testing
