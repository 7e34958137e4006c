// The easing curves a tween can follow, named as scene data names them ("OutBack").
#pragma once

namespace quill::platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The engine's default: a tween that names no ease decelerates into its end value. Sequences
// are the exception and play their timeline linearly unless given an ease.
inline constexpr Ease defaultEase = Ease::OutQuad;

}  // namespace quill::platform
