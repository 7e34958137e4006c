/*
 * Binds the texture handle and the shown part to names, on top of Graphic's fields.
 */
#include "platform/ui/RawImage.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(RawImage, Graphic) {
    type.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

}  // namespace quill::platform
