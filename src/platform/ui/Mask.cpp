/*
 * Counts itself into its rectangle's clips while enabled; a count rather than a flag lets a Mask
 * and a RectMask2D share one object.
 */
#include "platform/ui/Mask.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(Mask, UIBehaviour) {
    type.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

void Mask::OnEnable() {
    if (RectTransform* rect = rectTransform()) ++rect->parts().clips;
    Changed();
}

void Mask::OnDisable() {
    if (RectTransform* rect = rectTransform()) --rect->parts().clips;
    Changed();
}

}  // namespace quill::platform
