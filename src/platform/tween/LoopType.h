// How a looping tween replays: from the start again, back and forth, or stacking its change.
#pragma once

#include "platform/engine/FieldCodec.h"

namespace quill::platform {

enum class LoopType {
    Restart,
    // Odd loops play the same eased curve backwards.
    Yoyo,
    // Each loop starts where the previous one ended and adds (end - start) again.
    Incremental,
};

}  // namespace quill::platform

// Scene data names loop types by member.
QUILL_ENUM(quill::platform::LoopType, Restart, Yoyo, Incremental);
