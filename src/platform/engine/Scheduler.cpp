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
    const Behaviour* ownerPointer = nullptr;
    std::string method;
    const MethodInfo* info = nullptr;
    double due = 0.0;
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
    call.due = Time::timeAsDouble() + std::max(0.0f, delay);
    call.interval = interval;
    call.order = state().nextOrder++;
    state().calls.push_back(std::move(call));
}

void Scheduler::Cancel(const Behaviour* owner) {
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
    constexpr double slack = 1e-6;
    const double now = Time::timeAsDouble() + slack;
    // Calls added while this pass runs wait for the next one.
    const std::uint64_t lastOrder = s.nextOrder;
    std::vector<std::uint64_t> due;
    for (const Call& c : s.calls) {
        if (!c.cancelled && c.order < lastOrder && c.due <= now) due.push_back(c.order);
    }
    std::sort(due.begin(), due.end(), [&](std::uint64_t a, std::uint64_t b) {
        auto find = [&](std::uint64_t order) {
            return std::find_if(s.calls.begin(), s.calls.end(),
                                [&](const Call& c) { return c.order == order; });
        };
        auto ca = find(a), cb = find(b);
        return ca->due != cb->due ? ca->due < cb->due : a < b;
    });
    for (std::uint64_t order : due) {
        for (int repeat = 0; repeat < kMaxRepeatsPerFrame; ++repeat) {
            auto it = std::find_if(s.calls.begin(), s.calls.end(),
                                   [&](const Call& c) { return c.order == order; });
            if (it == s.calls.end() || it->cancelled || it->due > now) break;
            Behaviour* owner = it->owner.get();
            if (!owner) {
                it->cancelled = true;
                break;
            }
            const MethodInfo* info = it->info;
            if (it->interval > 0.0f) {
                it->due += it->interval;
            } else {
                it->cancelled = true;
            }
            const bool repeating = !it->cancelled;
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
