/*
 * Places the glyphs of a finished text layout as rectangles in a plane whose y axis points up. It
 * first settles how many lines are shown, because their total height decides where the block
 * starts, then walks each line with a pen that moves by the layout's advances. Bitmaps come from
 * the atlas at the size they will have on the screen and are scaled back to plane units. The runs
 * must be those the layout was made from, since each glyph refers to its run by index.
 */
#include "platform/backend/desktop/TextGeometry.h"

#include <algorithm>
#include <cmath>

namespace quill::platform {

namespace {

// The anchors count row by row, three to a row: value 5 is column 2 (right) of row 1 (middle).
int Column(TextAnchor anchor) {
    return static_cast<int>(anchor) % 3;
}
int Row(TextAnchor anchor) {
    return static_cast<int>(anchor) / 3;
}

// Lines are left out only when they clearly overrun, not for a rounding error.
constexpr float kFitTolerance = 0.15f;

}  // namespace

std::vector<TextGeometry::Quad> TextGeometry::Build(const std::vector<TextRun>& runs,
                                                    const TextLayout& layout, const Style& style,
                                                    const Rect& rect, float pixelsPerUnit,
                                                    GlyphAtlas& atlas, const FontLibrary& fonts) {
    std::vector<Quad> quads;
    const auto& glyphs = layout.glyphs();
    const auto& lines = layout.lines();
    // Written as a negated comparison so that a NaN scale is refused along with zero and negative
    // ones.
    if (glyphs.empty() || !(pixelsPerUnit > 0.0f)) return quads;

    float total = 0.0f;
    int shown = 0;
    for (const TextLayout::Line& line : lines) {
        // In a rect 100 high, a third line of 34 brings the total to 102 and stays, as the limit
        // is 105.1; a fourth line of 30 after three such lines makes 120 against 104.5 and is left
        // out with everything after it.
        if (style.truncate && total + line.height > rect.height + line.height * kFitTolerance)
            break;
        total += line.height;
        ++shown;
    }

    const int row = Row(style.alignment);
    // The top edge of the first line. Only shown lines count in the total, so truncated text is
    // still centred or bottom-aligned by what is visible.
    float top = row == 0   ? rect.yMax()
                : row == 1 ? rect.center().y + total * 0.5f
                           : rect.yMin() + total;
    const int column = Column(style.alignment);
    for (int l = 0; l < shown; ++l) {
        const TextLayout::Line& line = lines[static_cast<std::size_t>(l)];
        float tallest = 0.0f;
        for (int i = line.first; i < line.last; ++i)
            tallest = std::max(tallest, glyphs[static_cast<std::size_t>(i)].size);
        // A line without glyphs has no size of its own, and takes its height instead.
        if (tallest == 0.0f) tallest = line.height;
        const float baseline =
            top - (line.height - fonts.height() * tallest) * 0.5f - fonts.ascent() * tallest;
        float pen = column == 0   ? rect.xMin()
                    : column == 1 ? rect.center().x - line.width * 0.5f
                                  : rect.xMax() - line.width;
        for (int i = line.first; i < line.last; ++i) {
            const TextLayout::Glyph& glyph = glyphs[static_cast<std::size_t>(i)];
            const TextRun& run = runs[static_cast<std::size_t>(glyph.run)];
            if (run.isSprite()) {
                Quad quad;
                // The square stands on the bottom of the typeface's descent, not on the baseline,
                // and its side is the advance the layout reserved.
                quad.min = {pen, baseline - (fonts.height() - fonts.ascent()) * glyph.size};
                quad.max = {pen + glyph.advance, quad.min.y + glyph.advance};
                quad.uvMin = {0, 0};
                quad.uvMax = {1, 1};
                quad.color = run.color.value_or(Color::white);
                quad.useTextColor = false;
                quad.sprite = run.sprite;
                quads.push_back(std::move(quad));
            } else if (glyph.character != U' ') {
                const FontLibrary::Face face =
                    FontLibrary::FaceOf(style.bold || run.bold, style.italic || run.italic);
                // The bitmap is asked for in whole pixels at the size seen on the screen, so it is
                // drawn close to one to one.
                const int pixels = static_cast<int>(std::lround(glyph.size * pixelsPerUnit));
                const GlyphAtlas::Glyph bitmap = atlas.Get(face, pixels, glyph.character);
                // A character without a bitmap gives no quad, but the pen below still moves past
                // it, so the rest of the line keeps its place.
                if (bitmap.page >= 0) {
                    // Pixels of the bitmap in plane units, whatever size the atlas clamped to.
                    const float unit =
                        glyph.size / static_cast<float>(std::clamp(pixels, FontLibrary::kMinPixels,
                                                                   FontLibrary::kMaxPixels));
                    Quad quad;
                    const float glyphTop = baseline + static_cast<float>(bitmap.ascent) * unit;
                    quad.min = {pen, glyphTop - static_cast<float>(bitmap.height) * unit};
                    quad.max = {pen + static_cast<float>(bitmap.width) * unit, glyphTop};
                    quad.uvMin = bitmap.uvMin;
                    quad.uvMax = bitmap.uvMax;
                    if (bitmap.colour) {
                        // An emoji keeps its colours; the text's alpha still fades it.
                        quad.color = Color{1, 1, 1, run.color ? run.color->a : 1.0f};
                        quad.useTextColor = false;
                    } else if (run.color) {
                        quad.color = *run.color;
                        quad.useTextColor = false;
                    }
                    quad.page = bitmap.page;
                    quads.push_back(std::move(quad));
                }
            }
            pen += glyph.advance;
        }
        top -= line.height;
    }
    return quads;
}

}  // namespace quill::platform
