// A sprite drawn in its rect, tinted by its colour; a filled image draws only the part that
// fillAmount says (a gauge, a countdown ring); a sliced one keeps its border's corners at their
// size and stretches the edges and the centre between them (a frame, a panel).
#pragma once

#include <string>
#include "platform/engine/FieldCodec.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/RectOffset.h"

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
    // Sliced: the sprite's border in its own pixels, drawn as that many units of the rect
    // (shrunk alike when the rect is too small for it); without the centre, only the border
    // is drawn, which costs nothing where the sprite is see-through anyway.
    RectOffset border;
    bool fillCenter = true;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::Image::Type, simple, sliced, tiled, filled);
QUILL_ENUM(quill::platform::Image::FillMethod, horizontal, vertical, radial90, radial180,
           radial360);
