/*
 * Registers the two fit modes and fills or empties the rect's sizeFitter slot on enabling and
 * disabling, which is where CanvasSystem looks for the fitter.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(ContentSizeFitter, UIBehaviour) {
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::OnEnable() {
    Claim(&RectTransform::Parts::sizeFitter, this);
}

void ContentSizeFitter::OnDisable() {
    Claim<ContentSizeFitter>(&RectTransform::Parts::sizeFitter, nullptr);
}

}  // namespace quill::platform
