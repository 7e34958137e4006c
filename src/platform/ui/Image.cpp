/*
 * Binds each public field of Image to a name in the type system, on top of what Graphic binds; a
 * new field needs its own entry here to be reachable by name.
 */
#include "platform/ui/Image.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(Image, Graphic) {
    type.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("border", &Image::border)
        .Field("fillCenter", &Image::fillCenter);
}

}  // namespace quill::platform
