// Tween shortcuts for UI values: a graphic's colour, a graphic's or a group's alpha, an
// image's fill, an anchored position. Each tween targets the component it animates, so killing by
// that component stops it.
#pragma once

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace quill::platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

class UiTween {
public:
    static Tween ColorTo(Graphic* graphic, const Color& to, float duration);
    static Tween Fade(Graphic* graphic, float to, float duration);
    static Tween Fade(CanvasGroup* group, float to, float duration);
    static Tween FillAmount(Image* image, float to, float duration);
    static Tween AnchorPosX(RectTransform* rect, float to, float duration);
    static Tween AnchorPosY(RectTransform* rect, float to, float duration);
};

}  // namespace quill::platform
