/*
 * Walks up the transform parents to tell root canvases from nested ones, and takes the scale from
 * the root alone. Awake publishes the canvas in its rect's parts and registers it with
 * CanvasSystem, and OnDestroy withdraws both. Enabling and disabling leave that registration in
 * place and only call Changed.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasSystem.h"

namespace quill::platform {

QUILL_TYPE(Canvas, UIBehaviour) {
    type.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("textScale", &Canvas::textScale);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent()) {
        // No early exit: the last match is the topmost. With A above B above C, a call on C passes
        // B and returns A.
        if (Canvas* above = t->gameObject()->GetComponent<Canvas>()) root = above;
    }
    return root;
}

float Canvas::scaleFactor() {
    Canvas* root = rootCanvas();
    auto* scaler = root->GetComponent<CanvasScaler>();
    // A disabled scaler counts as none, and one on a nested canvas is not consulted.
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ScaleFor(
        {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

void Canvas::ForceUpdateCanvases() {
    CanvasSystem::Rebuild();
}

void Canvas::Awake() {
    if (!rectTransform()) {
        Log::Info("Canvas on {} needs a rect to lay out its elements", Scene::PathOf(gameObject()));
        return;
    }
    rectTransform()->parts().canvas = this;
    CanvasSystem::Register(this);
}

void Canvas::OnEnable() {
    Changed();
}

void Canvas::OnDisable() {
    Changed();
}

void Canvas::OnDestroy() {
    // Clears the slot only while it still points here, so another canvas that has since taken it
    // keeps its entry.
    if (RectTransform* rect = rectTransform(); rect && rect->parts().canvas == this)
        rect->parts().canvas = nullptr;
    CanvasSystem::Unregister(this);
}

}  // namespace quill::platform
