/*
 * Registers a framing's fields under the names scene data uses, and turns the framing an
 * interaction point selects into the preset name that it hands to the camera rig.
 */
#include "exploration/CameraPreset.h"

#include "exploration/CameraPresetSelect.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill {

QUILL_RECORD(CameraPreset) {
    type.Field("name", &CameraPreset::name)
        .Field("followOffset", &CameraPreset::followOffset)
        .Field("followSpeed", &CameraPreset::followSpeed)
        .Field("lookOffset", &CameraPreset::lookOffset)
        .Field("lookSpeed", &CameraPreset::lookSpeed)
        .Field("enabled", &CameraPreset::enabled);
}

std::string CameraPresetName(CameraPresetSelect select) {
    switch (select) {
        case CameraPresetSelect::Default:
            return "Default";
        case CameraPresetSelect::Examine:
            return "Examine";
        case CameraPresetSelect::Zoom:
            return "Zoom";
        case CameraPresetSelect::Invert:
            return "Invert";
    }
    // Reached by a value outside the enum's members, such as a stray number cast to it, which then
    // gets the default framing.
    return "Default";
}

}  // namespace quill
