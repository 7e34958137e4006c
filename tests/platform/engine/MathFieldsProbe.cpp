/*
 * Registers the six math-typed fields of a behaviour by name, so that scene JSON can fill them
 * through the codecs the type builder picks.
 */
#include "MathFieldsProbe.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform::testing {

QUILL_TYPE(MathFieldsProbe, Behaviour) {
    type.Field("tint", &MathFieldsProbe::tint)
        .Field("offset", &MathFieldsProbe::offset)
        .Field("center", &MathFieldsProbe::center)
        .Field("weights", &MathFieldsProbe::weights)
        .Field("turn", &MathFieldsProbe::turn)
        .Field("area", &MathFieldsProbe::area);
}

}  // namespace quill::platform::testing
