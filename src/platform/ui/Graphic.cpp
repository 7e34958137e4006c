/*
 * Ties a graphic to its object: enabling claims the graphic slot in the rect transform's parts and
 * disabling empties it.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace quill::platform {

QUILL_TYPE(Graphic, UIBehaviour) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

Canvas* Graphic::canvas() const {
    return gameObject() ? gameObject()->GetComponentInParent<Canvas>(true) : nullptr;
}

Color Graphic::EffectiveColor() const {
    Color seen = color;
    // Works on a copy: a colour alpha of 0.5 under a group alpha of 0.5 gives 0.25.
    seen.a *= CanvasGroup::GroupAlpha(gameObject());
    return seen;
}

void Graphic::OnEnable() {
    Claim(&RectTransform::Parts::graphic, this);
}

void Graphic::OnDisable() {
    Claim<Graphic>(&RectTransform::Parts::graphic, nullptr);
}

}  // namespace quill::platform
