/*
 * Enters the component in its rectangle's Parts while it is enabled, which is where the canvas
 * pass finds the overrides, and binds the override fields to names.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(LayoutElement, UIBehaviour) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

void LayoutElement::OnEnable() {
    Claim(&RectTransform::Parts::layoutElement, this);
}

void LayoutElement::OnDisable() {
    // The type is spelled out because a template cannot deduce it from nullptr.
    Claim<LayoutElement>(&RectTransform::Parts::layoutElement, nullptr);
}

}  // namespace quill::platform
