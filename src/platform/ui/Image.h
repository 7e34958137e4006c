// A sprite drawn in its rect, tinted by its colour; a filled image draws only the part that
// fillAmount says (a gauge, a countdown ring).
#pragma once

#include <string>
#include "platform/engine/FieldCodec.h"

#include "platform/ui/Graphic.h"

namespace quill::platform {

class Image : public Graphic {
public:
    enum class Type { simple, sliced, tiled, filled };
    enum class FillMethod { horizontal, vertical, radial90, radial180, radial360 };

    // Asset path inside the content folder; empty draws a plain rectangle of the colour.
    std::string sprite;
    Type imageType = Type::simple;
    FillMethod fillMethod = FillMethod::radial360;
    // Which edge or corner the fill starts from, as the method counts them (0 left/bottom).
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::Image::Type, simple, sliced, tiled, filled);
QUILL_ENUM(quill::platform::Image::FillMethod, horizontal, vertical, radial90, radial180,
           radial360);
