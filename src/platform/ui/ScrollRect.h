// A view onto content larger than itself, moved by dragging, by the wheel and by its
// scrollbars, and held inside the view. The content is a RectTransform below the viewport
// (the scroll rect's own rect when none is set); its position reads 0..1, bottom to top or
// left to right.
#pragma once

#include <optional>

#include "platform/engine/Ref.h"
#include "platform/math/Rect.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IScrollHandler.h"
#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    // They follow the view; a value written to one (by a drag or by code) moves the view at
    // the next layout, after the content has taken its size.
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
    // Canvas units per wheel step.
    float scrollSensitivity = 1.0f;

    // 0 shows the bottom of the content, 1 the top. Setting it moves the content now and
    // again after the next layout, so a list that grew this frame still ends where it was
    // asked to (a chat kept at its newest message).
    float verticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    // 0 shows the left edge, 1 the right.
    float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // The canvas pass, once sizes are known: applies a position asked for earlier and keeps
    // the content inside the view.
    void AfterLayout();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Bounds {
        Rect view;
        Rect content;
    };
    RectTransform* viewRect() const;
    // The view and the content in the view's space, the content grown to at least the view's
    // size about its pivot (content smaller than the view does not scroll).
    std::optional<Bounds> CurrentBounds() const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void MoveTo(Vector2 anchoredPosition);
    // The move that puts the content back inside the view.
    Vector2 ClampOffset(Vector2 anchoredPosition) const;

    void FollowScrollbars();
    void UpdateScrollbars();

    std::optional<float> pending_[2];
    // What the scrollbars were last set to here, to tell a value written by others.
    std::optional<float> barValues_[2];
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStart_;
};

}  // namespace quill::platform
