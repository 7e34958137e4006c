/*
 * Builds tweens that animate one value of a UI component, each from a getter, a setter, an end
 * value and a duration. The lambdas hold a Ref rather than a pointer, because the component can be
 * destroyed while its tween runs. The float shortcuts share FloatTween; ColorTo repeats its
 * pattern for a whole colour.
 */
#include "platform/ui/UiTween.h"

#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace quill::platform {

namespace {
// The handle reads null once the component is gone; the tween then runs out harmlessly.
template <typename T, typename Get, typename Set>
Tween FloatTween(T* target, Get get, Set set, float to, float duration) {
    // Captured by value below, so the handle outlives this call together with the tween.
    Ref<T> ref(target);
    return Tween::To<float>([ref, get] { return ref ? get(*ref) : 0.0f; },
                            [ref, set](const float& value) {
                                if (ref) set(*ref, value);
                            },
                            to, duration)
        .SetTarget(target);
}
}  // namespace

// Writes alpha along with the other channels, so running it beside a Fade on the same graphic
// makes both set alpha.
Tween UiTween::ColorTo(Graphic* graphic, const Color& to, float duration) {
    Ref<Graphic> ref(graphic);
    return Tween::To<Color>([ref] { return ref ? ref->color : Color::clear; },
                            [ref](const Color& value) {
                                if (ref) ref->color = value;
                            },
                            to, duration)
        .SetTarget(graphic);
}

Tween UiTween::Fade(Graphic* graphic, float to, float duration) {
    return FloatTween(
        graphic, [](Graphic& g) { return g.color.a; },
        [](Graphic& g, float value) { g.color.a = value; }, to, duration);
}

// Changes the group's own alpha and leaves the colours of its graphics as they are.
Tween UiTween::Fade(CanvasGroup* group, float to, float duration) {
    return FloatTween(
        group, [](CanvasGroup& g) { return g.alpha; },
        [](CanvasGroup& g, float value) { g.alpha = value; }, to, duration);
}

Tween UiTween::FillAmount(Image* image, float to, float duration) {
    return FloatTween(
        image, [](Image& i) { return i.fillAmount; },
        [](Image& i, float value) { i.fillAmount = value; }, to, duration);
}

Tween UiTween::AnchorPosX(RectTransform* rect, float to, float duration) {
    return FloatTween(
        rect, [](RectTransform& r) { return r.anchoredPosition.x; },
        [](RectTransform& r, float value) {
            // Takes y as it is at each step, so tweens on x and y can run together without undoing
            // each other.
            r.SetAnchoredPosition({value, r.anchoredPosition.y});
        },
        to, duration);
}

Tween UiTween::AnchorPosY(RectTransform* rect, float to, float duration) {
    return FloatTween(
        rect, [](RectTransform& r) { return r.anchoredPosition.y; },
        [](RectTransform& r, float value) {
            r.SetAnchoredPosition({r.anchoredPosition.x, value});
        },
        to, duration);
}

}  // namespace quill::platform
