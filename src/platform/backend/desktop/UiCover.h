// The screen's whole pixels that the UI paints over with nothing of the world showing
// through: plain rectangles of full opacity. The world need not be shaded under them.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/backend/desktop/FocusSplit.h"
#include "platform/math/Color.h"
#include "platform/ui/CanvasSystem.h"

namespace quill::platform {

class Image;

class UiCover {
public:
    // Rects smaller than this on either side are not worth the depth clear that hides them.
    static constexpr int kMinSide = 16;
    static constexpr int kMaxRects = 16;

    // The colour `item`'s graphic is drawn with, its canvas groups' alpha included; none when
    // it is not drawn (off, or the graphic of a mask that hides it). The drawing goes by this
    // too, so that what counts as covered is what is drawn.
    static std::optional<Color> DrawnColor(const CanvasSystem::DrawItem& item);

    // From the canvases' draw list on a `width` × `height` screen; `textured` tells whether
    // an image draws a picture (which may be see-through) rather than its plain colour. The
    // largest rects first, at most kMaxRects.
    static std::vector<PixelRect> Of(const std::vector<CanvasSystem::DrawItem>& items,
                                     const std::vector<CanvasSystem::Clip>& clips, int width,
                                     int height, const std::function<bool(const Image&)>& textured);
};

}  // namespace quill::platform
