// Text drawn in the scene (not on a canvas), centred on the object in its XY plane.
#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace quill::platform {

class TextMesh : public Renderer {
public:
    std::string text;
    Color color = Color::white;
    int fontSize = 0;  // 0: the font's own size
    float characterSize = 1.0f;

    // An estimate for culling, not the laid-out glyphs: lines of characterSize x fontSize / 10
    // units (a font size of 0 counting as 10), characters half as wide as a line is high.
    Bounds localBounds() const override;
};

}  // namespace quill::platform
