/*
 * Turns the focus area into whole-pixel rects: the sharp part on the screen, the size of the
 * smaller picture, and the part of that picture that stays hidden. Of rounds and clamps the area,
 * then uses Shrunk to map it into the smaller picture.
 */
#include "platform/backend/desktop/FocusSplit.h"

#include <algorithm>
#include <cmath>

namespace quill::platform {

namespace {

// The texels beside an edge that bilinear stretching blends into the pixels outside it.
constexpr int kStretchMargin = 2;

int Clamped(float value, int size) {
    // The negated test also sends NaN to 0, and both limits are checked before the cast, which is
    // undefined for a float out of int's range.
    if (!(value > 0.0f)) return 0;
    return value >= static_cast<float>(size) ? size : static_cast<int>(value);
}

}  // namespace

FocusSplit FocusSplit::Of(const Rect& bounds, float scale, int width, int height) {
    if (!(scale > 0.0f && scale <= 1.0f) || width <= 0 || height <= 0) return {};
    // Whole pixels only: a pixel the area's edge crosses is dimmed, as most of a UI image's
    // edge pixel would cover it.
    const int x0 = Clamped(std::ceil(bounds.xMin()), width);
    const int y0 = Clamped(std::ceil(bounds.yMin()), height);
    const int x1 = Clamped(std::floor(bounds.xMax()), width);
    const int y1 = Clamped(std::floor(bounds.yMax()), height);
    if (x0 == 0 && y0 == 0 && x1 == width && y1 == height) return {};
    FocusSplit split;
    split.on = true;
    split.outsideWidth = std::max(1, static_cast<int>(std::lround(width * scale)));
    split.outsideHeight = std::max(1, static_cast<int>(std::lround(height * scale)));
    // An area off the screen leaves the split on with empty rects: the whole world is drawn small.
    if (x1 <= x0 || y1 <= y0) return split;
    split.inside = {x0, y0, x1 - x0, y1 - y0};
    // Shrunk reads the outside size, so that must be set first.
    split.hidden = split.Shrunk(split.inside, width, height);
    return split;
}

PixelRect FocusSplit::Shrunk(const PixelRect& onScreen, int screenWidth, int screenHeight) const {
    if (onScreen.empty() || screenWidth <= 0 || screenHeight <= 0) return {};
    const float sx = static_cast<float>(outsideWidth) / static_cast<float>(screenWidth);
    const float sy = static_cast<float>(outsideHeight) / static_cast<float>(screenHeight);
    // For a 1600 wide screen and an 800 wide picture, x 101 with width 200 gives 51 + 2 = 53 to
    // 150 - 2 = 148.
    const int x0 = static_cast<int>(std::ceil(onScreen.x * sx)) + kStretchMargin;
    const int y0 = static_cast<int>(std::ceil(onScreen.y * sy)) + kStretchMargin;
    const int x1 =
        static_cast<int>(std::floor((onScreen.x + onScreen.width) * sx)) - kStretchMargin;
    const int y1 =
        static_cast<int>(std::floor((onScreen.y + onScreen.height) * sy)) - kStretchMargin;
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace quill::platform
