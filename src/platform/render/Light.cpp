/*
 * Registers the light's settings as named fields; the value names of its two enum fields are
 * listed by QUILL_ENUM in the header.
 */
#include "platform/render/Light.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(Light, Behaviour) {
    type.Field("lightType", &Light::lightType)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Field("dustMotes", &Light::dustMotes);
}

}  // namespace quill::platform
