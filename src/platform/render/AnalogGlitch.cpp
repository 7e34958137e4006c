/*
 * Registers the four glitch amounts as named fields; they are plain floats, so nothing here limits
 * the values stored in them.
 */
#include "platform/render/AnalogGlitch.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(AnalogGlitch, Behaviour) {
    type.Field("scanLineJitter", &AnalogGlitch::scanLineJitter)
        .Field("verticalJump", &AnalogGlitch::verticalJump)
        .Field("horizontalShake", &AnalogGlitch::horizontalShake)
        .Field("colorDrift", &AnalogGlitch::colorDrift);
}

}  // namespace quill::platform
