// Draws a sprite on a quad in the object's XY plane, tinted by its own colour.
#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"

namespace quill::platform {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;  // asset path
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    // The sprite's extent in local units, centred on the object.
    Vector2 size{1.0f, 1.0f};

    Bounds localBounds() const override;
};

}  // namespace quill::platform
