/*
 * Starts a separate colour tween for each of the sprite, image and text components found on the
 * object, and does nothing for those that are absent. Start resolves the ease once and passes each
 * tween through one shared lambda, so all of them run with the same curve, loops and direction.
 */
#include "behaviours/AnimateColor.h"

#include "behaviours/BehaviourEase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTween.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AnimateColor, Behaviour) {
    type.Field("duration", &AnimateColor::duration)
        .Field("targetColor", &AnimateColor::targetColor)
        .Field("ease", &AnimateColor::ease)
        .Field("loops", &AnimateColor::loops)
        .Field("from", &AnimateColor::from);
}

void AnimateColor::Start() {
    const Ease curve = BehaviourEase::Resolve(ease, this);
    auto shape = [&](Tween tween) {
        tween.SetTarget(this).SetEase(curve).SetLoops(loops, LoopType::Yoyo);
        // From swaps the ends: the colour starts at targetColor and moves towards the one the
        // component has now.
        if (from) tween.From();
    };
    if (auto* sprite = GetComponent<SpriteRenderer>()) {
        // The tween can outlive the sprite, so the callbacks hold a Ref and test it on each call
        // instead of keeping the raw pointer.
        const Ref<SpriteRenderer> ref(sprite);
        shape(Tween::To<Color>([ref] { return ref ? ref->color : Color::clear; },
                               [ref](const Color& color) {
                                   if (ref) ref->color = color;
                               },
                               targetColor, duration));
    }
    if (auto* image = GetComponent<Image>()) shape(UiTween::ColorTo(image, targetColor, duration));
    if (auto* text = GetComponent<Text>()) shape(UiTween::ColorTo(text, targetColor, duration));
}

}  // namespace quill
