// The pointer as the event system routes it: where it is and was pressed, what it is over,
// what it pressed and what it drags.
#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RaycastResult.h"

namespace quill::platform {

struct PointerEventData {
    enum class InputButton { left, right, middle };

    // Pixels, origin bottom-left.
    Vector2 position;
    // Movement since the previous frame.
    Vector2 delta;
    Vector2 pressPosition;
    // The wheel this frame; positive y turns it away from the player.
    Vector2 scrollDelta;
    InputButton button = InputButton::left;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object the pointer is over (the topmost graphic's object).
    Ref<GameObject> pointerEnter;
    // The object that took the press (its handler), and the object that was hit.
    Ref<GameObject> pointerPress;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    // Every object the pointer is over, from the hit object upwards.
    std::vector<Ref<GameObject>> hovered;
    bool dragging = false;
    bool eligibleForClick = false;
    int clickCount = 0;
    float clickTime = 0.0f;
    // A handler took the event; others may still look.
    bool used = false;
    void Use() { used = true; }
};

}  // namespace quill::platform
