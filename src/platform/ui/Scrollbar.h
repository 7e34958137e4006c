// A bar whose handle shows and sets a position 0..1 along it: the scrollbar of a scroll view,
// which follows the view and moves it when the player drags it or code sets its value.
#pragma once

#include "platform/engine/CallbackList.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/Selectable.h"

namespace quill::platform {

class Scrollbar : public Selectable, public IDragHandler {
public:
    enum class Direction { leftToRight, rightToLeft, bottomToTop, topToBottom };

    // The handle: a child of the bar's track whose anchors the bar sets.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::leftToRight;
    float value = 0.0f;
    // The handle's share of the track, 0..1.
    float size = 0.2f;
    BasicCallbackList<float> onValueChanged;

    // Tells onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    int axis() const;
    // Puts the handle where value and size say.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void SetFromPointer(Vector2 screenPosition);
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::Scrollbar::Direction, leftToRight, rightToLeft, bottomToTop,
           topToBottom);
