/*
 * Registers the effect's intensity as a named field of its type.
 */
#include "platform/render/AmbientOcclusion.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(AmbientOcclusion, Behaviour) {
    type.Field("intensity", &AmbientOcclusion::intensity);
}

}  // namespace quill::platform
