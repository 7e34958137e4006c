// Runs the routines that behaviours started: resumes those whose wait is over, drops
// those whose owner was deactivated or destroyed.
#pragma once

#include <cstddef>

#include "platform/engine/Routine.h"

namespace quill::platform {

class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour* owner, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAll(const Behaviour* owner);
    static bool IsRunning(RoutineHandle handle);

    // Frame loop: after Update, and after rendering for end-of-frame waits.
    static void Tick();
    static void TickEndOfFrame();
    // Scene unload and app restart: every routine ends without resuming.
    static void Clear();
    static std::size_t Count();

private:
    friend class Routine;
    static RoutineHandle StartChild(Routine::Handle parent, Routine::Handle child);
};

}  // namespace quill::platform
