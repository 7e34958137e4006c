// Which framing an interaction point asks for; a member's name is the name of its preset.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/FieldCodec.h"

namespace quill {

enum class CameraPresetSelect : std::int32_t { Default = 0, Examine = 1, Zoom = 2, Invert = 3 };

std::string CameraPresetName(CameraPresetSelect select);

}  // namespace quill

QUILL_ENUM(quill::CameraPresetSelect, Default, Examine, Zoom, Invert);
