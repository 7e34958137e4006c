/*
 * Registers a fog look's fields by name, so that scene data can supply them inline or as an asset.
 */
#include "exploration/FogSettings.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill {

QUILL_RECORD(FogSettings) {
    type.Field("fog", &FogSettings::fog)
        .Field("fogColor", &FogSettings::fogColor)
        .Field("fogStart", &FogSettings::fogStart)
        .Field("fogEnd", &FogSettings::fogEnd);
}

}  // namespace quill
