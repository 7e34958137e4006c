/*
 * Finds which pixels of the screen are hidden by opaque, untextured images. Each item of the draw
 * list is tested for opacity, turned into an upright box, cut by its chain of clips and shrunk to
 * whole pixels; the boxes are then sorted and those inside another are dropped. Every doubt leads
 * to leaving an item out, since a missed rect costs only shading while a wrong one would leave a
 * hole in the world. The order of drawing does not matter: whatever is blended over an opaque rect
 * still hides the world.
 */
#include "platform/backend/desktop/UiCover.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/math/Color32.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"

namespace quill::platform {

namespace {

// In screen pixels, with x0 ≤ x1 and y0 ≤ y1 when it comes from UprightBox; cutting by clips can
// turn it inside out.
struct Box {
    float x0, y0, x1, y1;
};

// The screen box of an upright quad; none for a turned one, whose box it does not fill.
std::optional<Box> UprightBox(const ScreenQuad& quad) {
    if (std::fabs(quad.axisX.y) > 1e-4f || std::fabs(quad.axisY.x) > 1e-4f) return std::nullopt;
    // Opposite corners, sorted because a mirrored quad has them swapped.
    const Vector2 a = quad.Corner(0), b = quad.Corner(2);
    return Box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool Covers(const CanvasSystem::DrawItem& item, const std::function<bool(const Image&)>& textured) {
    // An item without a graphic, such as a line, gives a null cast and covers nothing.
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    if (!image) return false;
    const std::optional<Color> color = UiCover::DrawnColor(item);
    // A filled image draws only part of its rect.
    if (!color || image->imageType == Image::Type::filled || textured(*image)) return false;
    // Judged after rounding to the eight bits that the vertices carry, not on the float.
    return Color32(*color).a == 255;
}

}  // namespace

std::optional<Color> UiCover::DrawnColor(const CanvasSystem::DrawItem& item) {
    const Graphic* graphic = item.graphic;
    if (!graphic || !graphic->isActiveAndEnabled()) return std::nullopt;
    // A mask that hides its own graphic still clips what lies inside it.
    if (const auto* mask = graphic->GetComponent<Mask>();
        mask && mask->enabled() && !mask->showMaskGraphic)
        return std::nullopt;
    Color color = graphic->color;
    color.a *= item.alpha;
    return color;
}

std::vector<PixelRect> UiCover::Of(const std::vector<CanvasSystem::DrawItem>& items,
                                   const std::vector<CanvasSystem::Clip>& clips, int width,
                                   int height, const std::function<bool(const Image&)>& textured) {
    std::vector<PixelRect> rects;
    for (const CanvasSystem::DrawItem& item : items) {
        if (!Covers(item, textured)) continue;
        std::optional<Box> box = UprightBox(item.quad);
        // Follows the parents outwards from the item's own clip; an index outside the list, such
        // as -1, ends the chain.
        for (int at = item.clip; box && at >= 0 && at < static_cast<int>(clips.size());
             at = clips[static_cast<std::size_t>(at)].parent) {
            const std::optional<Box> clip = UprightBox(clips[static_cast<std::size_t>(at)].quad);
            // A turned clip cuts at a slant, so what remains of the item is no longer a box and
            // the item is given up.
            if (!clip) {
                box.reset();
                break;
            }
            // The overlap of both boxes. When they do not meet, the sides cross over and the size
            // check below discards the result.
            box = Box{std::max(box->x0, clip->x0), std::max(box->y0, clip->y0),
                      std::min(box->x1, clip->x1), std::min(box->y1, clip->y1)};
        }
        if (!box) continue;
        // Only pixels the rect covers whole.
        const int x0 = std::max(0, static_cast<int>(std::ceil(box->x0)));
        // Low edges round up and high edges down: a box from 10.4 to 200.7 covers pixels 11 to
        // 199, a width of 189.
        const int y0 = std::max(0, static_cast<int>(std::ceil(box->y0)));
        const int x1 = static_cast<int>(std::floor(std::min(box->x1, static_cast<float>(width))));
        const int y1 = static_cast<int>(std::floor(std::min(box->y1, static_cast<float>(height))));
        // This also drops empty and inside-out boxes, whose sides are zero or negative.
        if (x1 - x0 < kMinSide || y1 - y0 < kMinSide) continue;
        rects.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    const auto area = [](const PixelRect& r) { return static_cast<long>(r.width) * r.height; };
    // A rect can lie only inside one at least as large, so with the largest first, comparing
    // against those already kept finds every such case. Of two equal rects the second falls inside
    // the first.
    std::stable_sort(rects.begin(), rects.end(),
                     [&](const PixelRect& a, const PixelRect& b) { return area(a) > area(b); });
    // One inside another hides nothing more.
    std::vector<PixelRect> kept;
    for (const PixelRect& r : rects) {
        const bool within = std::any_of(kept.begin(), kept.end(), [&](const PixelRect& k) {
            return r.x >= k.x && r.y >= k.y && r.x + r.width <= k.x + k.width &&
                   r.y + r.height <= k.y + k.height;
        });
        if (!within) kept.push_back(r);
        // Stopping here keeps the largest ones.
        if (static_cast<int>(kept.size()) == kMaxRects) break;
    }
    return kept;
}

}  // namespace quill::platform
