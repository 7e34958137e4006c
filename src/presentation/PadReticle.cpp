/*
 * Start checks the image and hides it; LateUpdate then matches its visibility to the pad's pointer
 * and moves it there. Without an image both do nothing beyond one log entry.
 */
#include "presentation/PadReticle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/GamepadPointer.h"
#include "platform/ui/RectTransformUtility.h"

namespace quill {

using namespace platform;

QUILL_TYPE(PadReticle, Behaviour) {
    type.Field("reticle", &PadReticle::reticle);
}

void PadReticle::Start() {
    if (!reticle) {
        Log::Info("{}: no reticle image; the pad's reticle is not shown",
                  Scene::PathOf(gameObject()));
        return;
    }
    // The reticle marks the place; it must never take the tap itself.
    reticle->raycastTarget = false;
    reticle->SetEnabled(false);
}

void PadReticle::LateUpdate() {
    if (!reticle) return;
    const bool shown = GamepadPointer::visible();
    if (reticle->enabled() != shown) reticle->SetEnabled(shown);
    if (!shown) return;
    // The pointer's position is in screen coordinates and the image is placed in this object's
    // rectangle, so it is converted first. If either rectangle is missing or the conversion fails,
    // the image stays where it was.
    auto* area = RectTransform::Of(transform());
    auto* mark = RectTransform::Of(reticle->transform());
    Vector2 local;
    if (!area || !mark ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, GamepadPointer::position(),
                                                                  local))
        return;
    mark->SetAnchoredPosition(local);
}

}  // namespace quill
