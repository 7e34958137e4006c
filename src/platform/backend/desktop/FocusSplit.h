// How a frame's world is split around the UI's focus area: inside, drawn at the screen's size;
// around it, drawn into a smaller picture that is stretched over the rest of the screen. All
// in whole pixels from the bottom-left.
#pragma once

#include "platform/math/Rect.h"

namespace quill::platform {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

struct FocusSplit {
    // False: the world is drawn whole at the screen's size (no area, or one covering it all).
    bool on = false;
    int outsideWidth = 0, outsideHeight = 0;
    // The sharp part on the screen; empty when the area lies off it.
    PixelRect inside;
    // The part of the smaller picture that the sharp part covers, less the texels that the
    // stretching still reads at its edge: nothing needs drawing there.
    PixelRect hidden;

    // The part of the smaller picture that a rect of the screen covers, less the stretching's
    // margin; empty where nothing is left.
    PixelRect Shrunk(const PixelRect& onScreen, int screenWidth, int screenHeight) const;

    // `bounds`: the area on a `width` × `height` screen; `scale`: the smaller picture's size
    // against the screen's, above 0 and at most 1.
    static FocusSplit Of(const Rect& bounds, float scale, int width, int height);
};

}  // namespace quill::platform
