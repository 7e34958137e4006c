// A texture that is not a sprite asset, drawn in its rect: the device camera feed, video
// frames. The backend that makes the texture names it by a handle.
#pragma once

#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

namespace quill::platform {

class RawImage : public Graphic {
public:
    // The backend's texture handle; 0 draws nothing.
    int texture = 0;
    // The part of the texture shown, in texture fractions.
    Rect uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace quill::platform
