/*
 * Lays out text in two passes run by the constructor: runs become one flat list of glyphs with
 * advances, then that list is cut into lines that refer to it by index range. Breaking relies on
 * the stored advances, so the order is fixed. Line feeds and the space at which a line wraps stay
 * in the glyph list but belong to no line.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/Utf8.h"

namespace quill::platform {

TextLayout::TextLayout(const std::vector<TextRun>& runs, const Style& style) : style_(style) {
    Measure(runs);
    Break();
}

void TextLayout::Measure(const std::vector<TextRun>& runs) {
    const FontMetrics& metrics = FontMetrics::Current();
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const TextRun& run = runs[r];
        // A run's own size replaces the style's and is scaled too: size 20 at scale 1.5 measures
        // as 30.
        const float size = (run.size > 0.0f ? run.size : style_.fontSize) * style_.sizeScale;
        if (run.isSprite()) {
            glyphs_.push_back({0, r, metrics.SpriteAdvance(run.sprite, size), size});
            continue;
        }
        const bool bold = style_.bold || run.bold;
        const bool italic = style_.italic || run.italic;
        for (char32_t c : Utf8::Decode(run.text)) {
            const float advance = c == U'\n' ? 0.0f : metrics.Advance(c, size, bold, italic);
            glyphs_.push_back({c, r, advance, size});
        }
    }
}

void TextLayout::Break() {
    if (glyphs_.empty()) return;
    const int count = static_cast<int>(glyphs_.size());
    int lineStart = 0;
    int lastSpace = -1;
    float width = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Glyph& glyph = glyphs_[i];
        if (glyph.character == U'\n') {
            EndLine(lineStart, i);
            lineStart = i + 1;
            lastSpace = -1;
            width = 0.0f;
            continue;
        }
        // The first glyph of a line never overflows, so one wider than the wrap width is still
        // placed. Spaces do not trigger a break and may hang past the edge.
        const bool overflows = style_.wrapWidth > 0.0f && i > lineStart &&
                               glyph.character != U' ' &&
                               width + glyph.advance > style_.wrapWidth + 1e-4f;
        if (overflows) {
            // Break after the last space of the line if there is one, else inside the word.
            const int breakAt = lastSpace >= lineStart ? lastSpace : i;
            EndLine(lineStart, breakAt);
            lineStart = breakAt == lastSpace ? lastSpace + 1 : i;
            lastSpace = -1;
            width = 0.0f;
            // Glyphs after the break move to the new line. With advances of 1 and width 5, "aaa
            // bbb" overflows at i = 5, ends its line at 3 and restarts at 4 with width 1.
            for (int k = lineStart; k < i; ++k) width += glyphs_[k].advance;
        }
        if (glyph.character == U' ') lastSpace = i;
        width += glyph.advance;
    }
    // A text that ends in a line feed gets its last, empty line here.
    EndLine(lineStart, count);
}

void TextLayout::EndLine(int first, int last) {
    Line line{first, last, 0.0f, 0.0f};
    float tallest = 0.0f;
    for (int i = first; i < last; ++i) {
        line.width += glyphs_[i].advance;
        tallest = std::max(tallest, glyphs_[i].size);
    }
    // An empty line has no glyph to take a height from, so it uses the style's scaled size.
    if (tallest == 0.0f) tallest = style_.fontSize * style_.sizeScale;
    line.height = FontMetrics::Current().LineHeight(tallest) * style_.lineSpacing;
    lines_.push_back(line);
}

Vector2 TextLayout::size() const {
    Vector2 total;
    for (const Line& line : lines_) {
        total.x = std::max(total.x, line.width);
        total.y += line.height;
    }
    return total;
}

}  // namespace quill::platform
