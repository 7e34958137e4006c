/*
 * Maps a position 0..1 to the handle's anchors, and a pointer's place on the track back to a
 * position. Left presses and drags go through SetFromPointer to SetValue, which clamps, moves the
 * handle and tells listeners; SetValueWithoutNotify does the same without telling them.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/engine/TypeBuilder.h"
#include "platform/ui/RectTransformUtility.h"

namespace quill::platform {

QUILL_TYPE(Scrollbar, Selectable) {
    type.Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("value", &Scrollbar::value)
        .Field("size", &Scrollbar::size)
        .Field("onValueChanged", &Scrollbar::onValueChanged)
        .Method("SetValue", &Scrollbar::SetValue);
}

namespace {
bool Reversed(Scrollbar::Direction direction) {
    return direction == Scrollbar::Direction::rightToLeft ||
           direction == Scrollbar::Direction::topToBottom;
}
}  // namespace

int Scrollbar::axis() const {
    return direction == Direction::leftToRight || direction == Direction::rightToLeft ? 0 : 1;
}

void Scrollbar::SetValue(float next) {
    next = std::clamp(next, 0.0f, 1.0f);
    // An unchanged value stops here, so a listener that sets the same value again does not loop.
    if (next == value) return;
    value = next;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

void Scrollbar::SetValueWithoutNotify(float next) {
    value = std::clamp(next, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int along = axis();
    const float share = std::clamp(size, 0.0f, 1.0f);
    // With size 0.2 and value 0.5 the handle spans 0.4 to 0.6 of the track. Reversed directions
    // mirror this, so value 0 puts it at 0.8 to 1.
    float start = std::clamp(value, 0.0f, 1.0f) * (1.0f - share);
    if (Reversed(direction)) start = 1.0f - share - start;
    handle->anchorMin[along] = start;
    handle->anchorMax[along] = start + share;
    handle->anchorMin[1 - along] = 0.0f;
    handle->anchorMax[1 - along] = 1.0f;
}

void Scrollbar::SetFromPointer(Vector2 screenPosition) {
    RectTransform* track = handleRect ? handleRect->parentRect() : rectTransform();
    Vector2 local;
    if (!track ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screenPosition, local))
        return;
    const int along = axis();
    const Rect rect = track->rect();
    const float length = rect.size()[along];
    const float free = length * (1.0f - std::clamp(size, 0.0f, 1.0f));
    // A handle that fills the track has nowhere to go, and free is a divisor below.
    if (free <= 0.0f) return;
    // The handle's centre goes under the pointer.
    float fraction = (local[along] - rect.min()[along] - (length - free) * 0.5f) / free;
    if (Reversed(direction)) fraction = 1.0f - fraction;
    SetValue(fraction);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerEventData::InputButton::left || !IsInteractable()) return;
    SetFromPointer(eventData.position);
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::left || !IsInteractable()) return;
    SetFromPointer(eventData.position);
}

void Scrollbar::OnEnable() {
    UpdateVisuals();
}

void Scrollbar::LateUpdate() {
    // value, size and direction can be written directly, without a setter, so the handle is placed
    // again here.
    UpdateVisuals();
}

}  // namespace quill::platform
