// Calls by method name after a delay, once or repeating, in scaled game time: the timers
// that behaviours start with Invoke and InvokeRepeating.
#pragma once

#include <cstddef>
#include <string>

namespace quill::platform {

class Behaviour;

class Scheduler {
public:
    // A negative interval makes a one-shot call. Unknown methods are logged and ignored.
    static void Invoke(Behaviour* owner, const std::string& method, float delay,
                       float interval = -1.0f);
    static void Cancel(const Behaviour* owner);
    static void Cancel(const Behaviour* owner, const std::string& method);
    static bool IsInvoking(const Behaviour* owner);
    static bool IsInvoking(const Behaviour* owner, const std::string& method);

    // Frame loop: run the calls that are due, oldest first.
    static void Tick();
    static void Clear();
    static std::size_t Count();
};

}  // namespace quill::platform
