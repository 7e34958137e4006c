// Timed routines as C++20 coroutines: a behaviour starts one, it runs up to its first wait
// and resumes once per frame when the wait is over. Waits: scaled or real seconds, frames,
// the end of the frame, a condition, or another routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace quill::platform {

class Behaviour;

struct RoutineWait {
    enum class Kind { None, Seconds, RealSeconds, Frames, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0.0;
    int frame = 0;  // frame in which the wait began
    int frames = 0;
    bool inEndOfFrame = false;
    std::function<bool()> condition;
    std::uint64_t child = 0;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::uint64_t id = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await Other()` runs the other routine, on the same owner, until it ends.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled game time; a wait of 0 (or less) resumes on the next frame.
detail::RoutineAwaiter WaitSeconds(float seconds);
detail::RoutineAwaiter WaitRealSeconds(float seconds);
// WaitFrames(1) resumes on the next frame.
detail::RoutineAwaiter WaitFrames(int frames);
// After rendering, before deferred destroys.
detail::RoutineAwaiter WaitEndOfFrame();
// Checked once per frame from the next frame on.
detail::RoutineAwaiter WaitUntil(std::function<bool()> condition);
detail::RoutineAwaiter WaitWhile(std::function<bool()> condition);

}  // namespace quill::platform
