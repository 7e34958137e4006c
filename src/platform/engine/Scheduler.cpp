/*
 * Keeps one list of delayed method calls for the whole process and runs the due ones on Tick.
 * Invoke looks the method up by name once and appends a call; Cancel only marks calls, and Tick
 * erases the marked and ownerless ones after its pass. A callback can therefore start or cancel
 * timers while Tick is running.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace quill::platform {

namespace {

struct Call {
    Ref<Behaviour> owner;
    // Only compared, never followed; `owner` is what tells whether the behaviour still exists.
    const Behaviour* ownerPointer = nullptr;
    std::string method;
    const MethodInfo* info = nullptr;
    double due = 0.0;
    // Only a value above zero repeats; zero acts as a one-shot, like a negative one.
    float interval = -1.0f;
    std::uint64_t order = 0;
    bool cancelled = false;
};

struct State {
    std::vector<Call> calls;
    std::uint64_t nextOrder = 1;
};

State& state() {
    static State s;
    return s;
}

// A repeating call can never run more often than this within one frame.
constexpr int kMaxRepeatsPerFrame = 1000;

}  // namespace

void Scheduler::Invoke(Behaviour* owner, const std::string& method, float delay, float interval) {
    if (!owner) return;
    const TypeInfo* type = TypeRegistry::TypeOf(*owner);
    const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
    if (!info) {
        Log::Info("Invoke: {} has no method {}", type ? type->name : "an unregistered type",
                  method);
        return;
    }
    Call call;
    call.owner = owner;
    call.ownerPointer = owner;
    call.method = method;
    call.info = info;
    // A negative delay counts as zero. The time is the scaled one, so timers stand still at time
    // scale 0.
    call.due = Time::timeAsDouble() + std::max(0.0f, delay);
    call.interval = interval;
    call.order = state().nextOrder++;
    state().calls.push_back(std::move(call));
}

void Scheduler::Cancel(const Behaviour* owner) {
    // Erasing here would shift the indices that a running Tick holds. A repeating call cancelled
    // by its own callback stops at Tick's next check.
    for (Call& c : state().calls) {
        if (c.ownerPointer == owner) c.cancelled = true;
    }
}

void Scheduler::Cancel(const Behaviour* owner, const std::string& method) {
    for (Call& c : state().calls) {
        if (c.ownerPointer == owner && c.method == method) c.cancelled = true;
    }
}

bool Scheduler::IsInvoking(const Behaviour* owner) {
    return std::any_of(state().calls.begin(), state().calls.end(), [&](const Call& c) {
        return c.ownerPointer == owner && !c.cancelled && c.owner;
    });
}

bool Scheduler::IsInvoking(const Behaviour* owner, const std::string& method) {
    return std::any_of(state().calls.begin(), state().calls.end(), [&](const Call& c) {
        return c.ownerPointer == owner && c.method == method && !c.cancelled && c.owner;
    });
}

void Scheduler::Tick() {
    State& s = state();
    // Summed times carry rounding errors; without the slack a call due right now could slip to the
    // next frame.
    constexpr double slack = 1e-6;
    const double now = Time::timeAsDouble() + slack;
    // Calls are only appended while the pass runs (erased after it), so indices stay valid;
    // calls added by a callback wait for the next pass.
    std::vector<size_t> due;
    for (size_t i = 0; i < s.calls.size(); ++i) {
        if (!s.calls[i].cancelled && s.calls[i].due <= now) due.push_back(i);
    }
    // Sorts indices, not the calls, so the list stays as it is; equal times run in the order they
    // were started.
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        const Call &ca = s.calls[a], &cb = s.calls[b];
        return ca.due != cb.due ? ca.due < cb.due : ca.order < cb.order;
    });
    for (size_t index : due) {
        for (int repeat = 0; repeat < kMaxRepeatsPerFrame; ++repeat) {
            // Fetched again on each round, because a callback that calls Invoke can make the
            // vector reallocate.
            Call& call = s.calls[index];
            if (call.cancelled || call.due > now) break;
            Behaviour* owner = call.owner.get();
            if (!owner) {
                call.cancelled = true;
                break;
            }
            const bool repeating = call.interval > 0.0f;
            if (repeating) {
                // Counts on from the due time, not from now, so repeats do not drift. With
                // interval 0.5, due 1.0 and now 2.1, it runs for 1.0, 1.5 and 2.0 and is left at
                // 2.5.
                call.due += call.interval;
            } else {
                // Marked before the call runs, so inside the callback IsInvoking no longer counts
                // it, and a new Invoke of the same method is a separate entry.
                call.cancelled = true;
            }
            const MethodInfo* info = call.info;
            info->invoke(static_cast<Object*>(owner), MethodArg{});
            if (!repeating) break;
        }
    }
    std::erase_if(s.calls, [](const Call& c) { return c.cancelled || !c.owner; });
}

void Scheduler::Clear() {
    state().calls.clear();
}

std::size_t Scheduler::Count() {
    return std::count_if(state().calls.begin(), state().calls.end(),
                         [](const Call& c) { return !c.cancelled && c.owner; });
}

}  // namespace quill::platform
