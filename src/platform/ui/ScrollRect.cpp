/*
 * Scrolls the content by changing its anchoredPosition. Dragging and the wheel go through MoveTo,
 * which clamps at once and drops waiting requests; scrollbar writes and requested normalized
 * positions are kept in pending_, for AfterLayout to apply once sizes are known. CurrentBounds
 * measures the view and the content in the view's space, and position reading, moving and clamping
 * all rest on it. AfterLayout keeps a fixed order: take changed scrollbar values, apply pending
 * ones, clamp, then write the result back to the scrollbars.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Scrollbar.h"

namespace quill::platform {

QUILL_TYPE(ScrollRect, UIBehaviour) {
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Property<float>("verticalNormalizedPosition", &ScrollRect::verticalNormalizedPosition,
                         &ScrollRect::SetVerticalNormalizedPosition)
        .Property<float>("horizontalNormalizedPosition", &ScrollRect::horizontalNormalizedPosition,
                         &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

namespace {
constexpr float kSlack = 0.001f;
}  // namespace

void ScrollRect::OnEnable() {
    Claim(&RectTransform::Parts::scrollRect, this);
}

void ScrollRect::OnDisable() {
    Claim<ScrollRect>(&RectTransform::Parts::scrollRect, nullptr);
    // A drag left on would keep AfterLayout from clamping once the component is enabled again.
    dragging_ = false;
}

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : rectTransform();
}

std::optional<ScrollRect::Bounds> ScrollRect::CurrentBounds() const {
    const RectTransform* view = viewRect();
    const RectTransform* moved = content.get();
    if (!view || !moved) return std::nullopt;
    // Up from the content to the view by the layout positions, which are right even before
    // this frame's placement; rotations are left out.
    Rect inner = moved->rect();
    Vector2 min = inner.min(), max = inner.max();
    for (const RectTransform* t = moved; t && t != view; t = t->parentRect()) {
        const Vector2 scale = static_cast<Vector2>(t->localScale());
        const Vector2 at = t->LayoutPosition();
        const Vector2 a = at + Vector2::Scale(scale, min);
        const Vector2 b = at + Vector2::Scale(scale, max);
        // A negative scale swaps the corners, so they are sorted again at each step.
        min = Vector2::Min(a, b);
        max = Vector2::Max(a, b);
    }
    Bounds bounds;
    bounds.view = view->rect();
    Vector2 size = max - min;
    Vector2 centre = (min + max) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = bounds.view.size()[axis] - size[axis];
        if (excess <= 0.0f) continue;
        // With a view of 0..100, content of 40..100 and pivot 1, the excess is 40, the centre goes
        // from 70 to 50 and the content becomes 0..100, its top edge staying put.
        centre[axis] -= excess * (moved->pivot[axis] - 0.5f);
        size[axis] = bounds.view.size()[axis];
    }
    bounds.content = {centre - size * 0.5f, size};
    return bounds;
}

float ScrollRect::NormalizedPosition(int axis) const {
    const auto bounds = CurrentBounds();
    if (!bounds) return 0.0f;
    const float viewMin = bounds->view.min()[axis];
    const float contentMin = bounds->content.min()[axis];
    const float hidden = bounds->content.size()[axis] - bounds->view.size()[axis];
    if (hidden <= kSlack) return viewMin > contentMin + kSlack ? 1.0f : 0.0f;
    // A view of 0..100 over content of -300..100 hides 300 and gives 1, the top; content of 0..400
    // gives 0.
    return (viewMin - contentMin) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    // Stored before the bounds are checked, so the request reaches AfterLayout even when there are
    // no bounds yet.
    pending_[axis] = value;
    const auto bounds = CurrentBounds();
    if (!bounds) return;
    const float hidden = bounds->content.size()[axis] - bounds->view.size()[axis];
    const float wantedMin = bounds->view.min()[axis] - value * hidden;
    const float move = wantedMin - bounds->content.min()[axis];
    if (std::fabs(move) <= kSlack) return;
    Vector2 position = content->anchoredPosition;
    position[axis] += move;
    content->anchoredPosition = position;
}

Vector2 ScrollRect::ClampOffset(Vector2 anchoredPosition) const {
    Vector2 offset;
    const auto bounds = CurrentBounds();
    if (!bounds) return offset;
    // The bounds are measured where the content is now; shift carries them to the proposed
    // position without moving anything.
    const Vector2 shift = anchoredPosition - content->anchoredPosition;
    const bool axes[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis]) continue;
        const float min = bounds->content.min()[axis] + shift[axis];
        const float max = bounds->content.max()[axis] + shift[axis];
        const float toMax = bounds->view.max()[axis] - max;
        const float toMin = bounds->view.min()[axis] - min;
        // The content is at least as large as the view, so a gap can open at one end only. In a
        // view of 0..100, content of 0..400 moved by 30 starts at 30, and a toMin of -30 brings it
        // back.
        if (toMin < -kSlack)
            offset[axis] = toMin;
        else if (toMax > kSlack)
            offset[axis] = toMax;
    }
    return offset;
}

void ScrollRect::MoveTo(Vector2 anchoredPosition) {
    if (!content) return;
    if (!horizontal) anchoredPosition.x = content->anchoredPosition.x;
    if (!vertical) anchoredPosition.y = content->anchoredPosition.y;
    content->anchoredPosition = anchoredPosition + ClampOffset(anchoredPosition);
    // A direct move cancels older requests, which the next layout would otherwise apply over it.
    pending_[0].reset();
    pending_[1].reset();
}

void ScrollRect::AfterLayout() {
    if (!content) return;
    // Must come before UpdateScrollbars, which overwrites the bar values read here. A changed bar
    // replaces a position already pending on its axis.
    FollowScrollbars();
    for (int axis = 0; axis < 2; ++axis) {
        if (auto value = pending_[axis]) SetNormalizedPosition(*value, axis);
        // SetNormalizedPosition stores the value again, so the reset has to follow it.
        pending_[axis].reset();
    }
    if (!dragging_) content->anchoredPosition += ClampOffset(content->anchoredPosition);
    UpdateScrollbars();
}

void ScrollRect::FollowScrollbars() {
    Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int axis = 0; axis < 2; ++axis) {
        // barValues_ is empty until the first UpdateScrollbars, so a bar's starting value does not
        // move the view.
        if (bars[axis] && barValues_[axis] && bars[axis]->value != *barValues_[axis])
            pending_[axis] = bars[axis]->value;
    }
}

void ScrollRect::UpdateScrollbars() {
    const auto bounds = CurrentBounds();
    Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar || !bounds) continue;
        const float contentSize = bounds->content.size()[axis];
        // Set before the value, because SetValueWithoutNotify places the handle from both. A view
        // of 100 over content of 400 gives 0.25.
        bar->size = contentSize > 0.0f
                        ? std::clamp(bounds->view.size()[axis] / contentSize, 0.0f, 1.0f)
                        : 1.0f;
        bar->SetValueWithoutNotify(NormalizedPosition(axis));
        // Read back from the bar, which clamps; storing the raw position could make the bar look
        // changed by someone else.
        barValues_[axis] = bar->value;
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::left || !content) return;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  pointerStartLocal_))
        return;
    contentStart_ = content->anchoredPosition;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging_ || eventData.button != PointerEventData::InputButton::left || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  local))
        return;
    // Measured from the start of the drag rather than from the last event, so content stopped at
    // an edge lines up with the pointer again when it comes back.
    MoveTo(contentStart_ + (local - pointerStartLocal_));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!content) return;
    Vector2 delta = eventData.scrollDelta;
    // The wheel turned away from the player brings what is above into view.
    delta.y = -delta.y;
    if (vertical && !horizontal) {
        // With one axis enabled, the larger of the two deltas drives it: (3, -1) becomes (0, 3) in
        // a vertical view.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    MoveTo(content->anchoredPosition + delta * scrollSensitivity);
}

}  // namespace quill::platform
