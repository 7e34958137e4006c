// Whether the start screen shows: set in the scene, never changed while playing.
#pragma once

#include <cstdint>

#include "platform/engine/FieldCodec.h"

namespace quill {

enum class GameState : std::int32_t { Loaded = 0, Ready = 1, Paused = 2 };

}  // namespace quill

QUILL_ENUM(quill::GameState, Loaded, Ready, Paused);
