/*
 * Works out the triangles that draw a UI picture whole, in nine slices, or partly filled. Whole,
 * Sliced and Filled return plain triangle lists, three points each, where a point carries a
 * position and its texture coordinate. Filled cuts straight fills down to a smaller quad and turns
 * radial ones into a centre and an angle range, which Radial splits into a fan of triangles.
 * FitAspect returns a rect instead, shrunk to given proportions. Angles run anticlockwise from the
 * x axis, with y pointing up.
 */
#include "platform/backend/desktop/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quill::platform {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.0f;

// The texture coordinate is the position's share of the whole rect, so a partial shape shows a
// cropped picture and not a squeezed one. A side of length 0 gives 0 and avoids the division.
ImageFill::Point At(const Rect& rect, Vector2 position) {
    const Vector2 uv{rect.width != 0.0f ? (position.x - rect.x) / rect.width : 0.0f,
                     rect.height != 0.0f ? (position.y - rect.y) / rect.height : 0.0f};
    return {position, uv};
}

void AddQuad(std::vector<ImageFill::Point>& out, const Rect& full, const Rect& part) {
    const Vector2 a{part.xMin(), part.yMin()}, b{part.xMin(), part.yMax()},
        c{part.xMax(), part.yMax()}, d{part.xMax(), part.yMin()};
    for (Vector2 p : {a, b, c, a, c, d}) out.push_back(At(full, p));
}

// Where a ray from `centre` (inside or on the edge of `rect`) leaves the rect.
Vector2 Exit(const Rect& rect, Vector2 centre, float angle) {
    const float dx = std::cos(angle), dy = std::sin(angle);
    constexpr float far = std::numeric_limits<float>::max();
    // Time to reach the vertical edge that the ray heads for. The dead zone matters when the
    // centre lies on an edge: the float cosine of 90 degrees is about -4e-8, not 0, and would give
    // a time of 0, ending the ray at the centre.
    const float tx = dx > 1e-6f ? (rect.xMax() - centre.x) / dx
                     : dx < -1e-6f ? (rect.xMin() - centre.x) / dx
                                   : far;
    const float ty = dy > 1e-6f ? (rect.yMax() - centre.y) / dy
                     : dy < -1e-6f ? (rect.yMin() - centre.y) / dy
                                   : far;
    // The edge reached first ends the ray; rounding below 0 is held at the centre.
    const float t = std::max(0.0f, std::min(tx, ty));
    return {centre.x + dx * t, centre.y + dy * t};
}

}  // namespace

std::vector<ImageFill::Point> ImageFill::Whole(const Rect& rect) {
    std::vector<Point> out;
    AddQuad(out, rect, rect);
    return out;
}

std::vector<ImageFill::Point> ImageFill::Sliced(const Rect& rect, const RectOffset& border,
                                                Vector2 textureSize, bool fillCenter) {
    // Written as a negated test so that NaN sizes also fall back to the whole picture.
    if (!(textureSize.x > 0.0f) || !(textureSize.y > 0.0f)) return Whole(rect);
    const auto clamped = [](float value, float size) { return std::clamp(value, 0.0f, size); };
    const float left = clamped(border.left, textureSize.x);
    // The left border is served first and the right gets what remains: 50 and 30 on a texture 64
    // wide become 50 and 14.
    const float right = clamped(border.right, textureSize.x - left);
    const float bottom = clamped(border.bottom, textureSize.y);
    const float top = clamped(border.top, textureSize.y - bottom);
    // Borders wider or taller than the rect shrink alike, as far as they must.
    const float fitX = left + right > std::fabs(rect.width) && left + right > 0.0f
                           ? std::fabs(rect.width) / (left + right)
                           : 1.0f;
    const float fitY = bottom + top > std::fabs(rect.height) && bottom + top > 0.0f
                           ? std::fabs(rect.height) / (bottom + top)
                           : 1.0f;
    // Only positions shrink, not texture coordinates. Borders of 16 and 16 in a rect 20 wide have
    // a fit of 0.625, so the columns end at 10, 10 and 20, and the empty middle one is skipped
    // below.
    const float xs[4] = {rect.xMin(), rect.xMin() + left * fitX, rect.xMax() - right * fitX,
                         rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + bottom * fitY, rect.yMax() - top * fitY,
                         rect.yMax()};
    const float us[4] = {0.0f, left / textureSize.x, 1.0f - right / textureSize.x, 1.0f};
    const float vs[4] = {0.0f, bottom / textureSize.y, 1.0f - top / textureSize.y, 1.0f};
    std::vector<Point> out;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            const Point a{{xs[column], ys[row]}, {us[column], vs[row]}};
            const Point b{{xs[column], ys[row + 1]}, {us[column], vs[row + 1]}};
            const Point c{{xs[column + 1], ys[row + 1]}, {us[column + 1], vs[row + 1]}};
            const Point d{{xs[column + 1], ys[row]}, {us[column + 1], vs[row]}};
            out.insert(out.end(), {a, b, c, a, c, d});
        }
    }
    return out;
}

Rect ImageFill::FitAspect(const Rect& rect, float aspect) {
    if (!(aspect > 0.0f) || rect.height == 0.0f) return rect;
    const float own = rect.width / rect.height;
    // Too wide, so the height is kept and the width cut about the centre: 200 x 100 at aspect 1
    // becomes 100 x 100, moved in by 50. Otherwise the width is kept: at aspect 4 it becomes 200 x
    // 50.
    if (own > aspect) {
        const float width = rect.height * aspect;
        return {rect.center().x - width * 0.5f, rect.y, width, rect.height};
    }
    const float height = rect.width / aspect;
    return {rect.x, rect.center().y - height * 0.5f, rect.width, height};
}

std::vector<ImageFill::Point> ImageFill::Radial(const Rect& rect, Vector2 centre, float from,
                                                float to) {
    std::vector<float> angles{from, to};
    // The rect's corners bend the outline; the ones inside the sweep are points of it.
    for (Vector2 corner : {rect.min(), rect.max(), Vector2(rect.xMin(), rect.yMax()),
                           Vector2(rect.xMax(), rect.yMin())}) {
        const Vector2 d = corner - centre;
        // A corner that is the centre itself has no direction.
        if (d.sqrMagnitude() < 1e-12f) continue;
        // atan2 answers between -180 and 180 degrees, so whole turns are added or taken off until
        // the angle lies within one turn from `from`. With `from` at 180 degrees, a corner at -135
        // becomes 225 and is compared correctly.
        float angle = std::atan2(d.y, d.x);
        while (angle < from) angle += 2.0f * kPi;
        while (angle - 2.0f * kPi >= from) angle -= 2.0f * kPi;
        if (angle > from && angle < to) angles.push_back(angle);
    }
    std::sort(angles.begin(), angles.end());
    std::vector<Point> out;
    // Neighbouring angles have no corner between them, so the outline from one to the other is
    // straight and one triangle covers it.
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        // A corner that rounding puts right beside another angle would add a triangle of no width.
        if (angles[i + 1] - angles[i] < 1e-6f) continue;
        const Vector2 a = Exit(rect, centre, angles[i]);
        const Vector2 b = Exit(rect, centre, angles[i + 1]);
        out.push_back(At(rect, centre));
        out.push_back(At(rect, a));
        out.push_back(At(rect, b));
    }
    return out;
}

std::vector<ImageFill::Point> ImageFill::Filled(const Rect& rect, const Fill& fill) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    std::vector<Point> out;
    if (amount <= 0.0f) return out;
    const int origin = fill.origin;
    switch (fill.method) {
        case Image::FillMethod::horizontal: {
            const float width = rect.width * amount;
            // Origin 1 fills from the right, any other value from the left. A quarter of a rect
            // 200 wide covers 0 to 50, or 150 to 200 from the right.
            const float x = origin == 1 ? rect.xMax() - width : rect.xMin();
            AddQuad(out, rect, {x, rect.y, width, rect.height});
            return out;
        }
        case Image::FillMethod::vertical: {
            const float height = rect.height * amount;
            const float y = origin == 1 ? rect.yMax() - height : rect.yMin();
            AddQuad(out, rect, {rect.x, y, rect.width, height});
            return out;
        }
        default:
            break;
    }
    // Each radial method turns about a centre from a start direction; clockwise fills run
    // downwards in angle from it, the other way they grow from the far end of the range.
    Vector2 centre = rect.center();
    float start = 270.0f, range = 360.0f;
    if (fill.method == Image::FillMethod::radial360) {
        // The direction of the first edge, pointing from the centre to the side named by the
        // origin. Origins outside the table are clamped to its ends.
        const float starts[] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
        start = starts[std::clamp(origin, 0, 3)];
    } else if (fill.method == Image::FillMethod::radial180) {
        range = 180.0f;
        const Vector2 centres[] = {{rect.center().x, rect.yMin()},
                                   {rect.xMin(), rect.center().y},
                                   {rect.center().x, rect.yMax()},
                                   {rect.xMax(), rect.center().y}};
        // The centre sits in the middle of one side and the start runs along that side, so a
        // clockwise half turn sweeps the inside of the rect. From the bottom it goes from 180,
        // left, over the top to 0.
        const float starts[] = {180.0f, 90.0f, 0.0f, -90.0f};
        centre = centres[std::clamp(origin, 0, 3)];
        start = starts[std::clamp(origin, 0, 3)];
    } else {
        range = 90.0f;
        // The centre is a corner, and the quarter turn clockwise from the start spans exactly the
        // rect's inside.
        const Vector2 centres[] = {rect.min(), {rect.xMin(), rect.yMax()}, rect.max(),
                                   {rect.xMax(), rect.yMin()}};
        const float starts[] = {90.0f, 0.0f, -90.0f, 180.0f};
        centre = centres[std::clamp(origin, 0, 3)];
        start = starts[std::clamp(origin, 0, 3)];
    }
    // With a range of 90, a start of 90 and an amount of 0.5, clockwise covers 45 to 90 and
    // anticlockwise 0 to 45.
    const float sweep = range * amount;
    float from = 0.0f, to = 0.0f;
    if (fill.clockwise) {
        from = start - sweep;
        to = start;
    } else if (range >= 360.0f) {
        from = start;
        to = start + sweep;
    } else {
        from = start - range;
        to = from + sweep;
    }
    return Radial(rect, centre, from * kDegrees, to * kDegrees);
}

}  // namespace quill::platform
