/*
 * Adds one to its rectangle's clips while enabled and takes it back when disabled, so the two
 * calls must stay paired.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(RectMask2D, UIBehaviour) {}

void RectMask2D::OnEnable() {
    if (RectTransform* rect = rectTransform()) ++rect->parts().clips;
    Changed();
}

void RectMask2D::OnDisable() {
    if (RectTransform* rect = rectTransform()) --rect->parts().clips;
    Changed();
}

}  // namespace quill::platform
