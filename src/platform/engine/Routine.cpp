/*
 * Owns coroutine frames through a movable handle and turns each kind of wait into data. A wait
 * function builds an awaiter holding the condition for resuming; co_await stamps it with the
 * current frame and stores it in the routine's promise, where RoutineScheduler reads it. Awaiting
 * another Routine hands that routine's frame to the scheduler instead.
 */
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"

namespace quill::platform {

void Routine::promise_type::unhandled_exception() {
    // Rethrowing recovers the error's type. Nothing leaves this handler, so the coroutine goes on
    // to its final suspend point and counts as finished, and a parent waiting for it carries on.
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Info("Routine stopped by an error: {}", error.what());
    } catch (...) {
        Log::Write("Routine stopped by an unknown error");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) {
    RoutineWait wait;
    wait.kind = RoutineWait::Kind::Child;
    wait.frame = Time::frameCount();
    parent.promise().wait = wait;
    // Release gives up the frame, so this object's destructor leaves it alone. The scheduler runs
    // the child to its first wait before returning.
    RoutineHandle child = RoutineScheduler::StartChild(parent, Release());
    parent.promise().wait.child = child.id;
}

namespace detail {
void RoutineAwaiter::await_suspend(Routine::Handle handle) {
    wait.frame = Time::frameCount();
    handle.promise().wait = std::move(wait);
}
}  // namespace detail

namespace {
detail::RoutineAwaiter Make(RoutineWait::Kind kind) {
    detail::RoutineAwaiter awaiter;
    awaiter.wait.kind = kind;
    return awaiter;
}
}  // namespace

detail::RoutineAwaiter WaitSeconds(float seconds) {
    auto awaiter = Make(RoutineWait::Kind::Seconds);
    awaiter.wait.until = Time::timeAsDouble() + seconds;
    return awaiter;
}

detail::RoutineAwaiter WaitRealSeconds(float seconds) {
    auto awaiter = Make(RoutineWait::Kind::RealSeconds);
    awaiter.wait.until = Time::unscaledTimeAsDouble() + seconds;
    return awaiter;
}

detail::RoutineAwaiter WaitFrames(int frames) {
    auto awaiter = Make(RoutineWait::Kind::Frames);
    // A wait of 3 begun in frame 100 is due in frame 103; 0 would be due in frame 100 itself,
    // hence the minimum.
    awaiter.wait.frames = frames < 1 ? 1 : frames;
    return awaiter;
}

detail::RoutineAwaiter WaitEndOfFrame() {
    return Make(RoutineWait::Kind::EndOfFrame);
}

detail::RoutineAwaiter WaitUntil(std::function<bool()> condition) {
    auto awaiter = Make(RoutineWait::Kind::Until);
    awaiter.wait.condition = std::move(condition);
    return awaiter;
}

detail::RoutineAwaiter WaitWhile(std::function<bool()> condition) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); });
}

}  // namespace quill::platform
