// The part of an image's rect that it shows, as triangles with texture coordinates: the whole
// rect, the share that a filled image's amount, method, origin and direction give, or a sliced
// image's nine parts.
#pragma once

#include <vector>

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectOffset.h"

namespace quill::platform {

class ImageFill {
public:
    struct Point {
        Vector2 position;
        Vector2 uv;
    };
    struct Fill {
        Image::FillMethod method = Image::FillMethod::radial360;
        int origin = 0;
        bool clockwise = true;
        float amount = 1.0f;
    };

    // Three points per triangle; nothing for an amount of 0.
    static std::vector<Point> Whole(const Rect& rect);
    static std::vector<Point> Filled(const Rect& rect, const Fill& fill);
    // `border` in pixels of a `textureSize` picture, one pixel to a unit of the rect.
    static std::vector<Point> Sliced(const Rect& rect, const RectOffset& border,
                                     Vector2 textureSize, bool fillCenter);
    // The largest rect of `aspect` (width over height) centred in `rect`.
    static Rect FitAspect(const Rect& rect, float aspect);

private:
    static std::vector<Point> Radial(const Rect& rect, Vector2 centre, float from, float to);
};

}  // namespace quill::platform
