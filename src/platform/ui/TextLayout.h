// Breaks runs of text into lines (at line feeds and, given a width, at spaces) and measures
// them with the current FontMetrics: the preferred size of a Text and its lines for drawing.
#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/TextRun.h"

namespace quill::platform {

class TextLayout {
public:
    struct Style {
        float fontSize = 14.0f;
        // Applies to sizes the rich text sets as well.
        float sizeScale = 1.0f;
        bool bold = false;
        bool italic = false;
        float lineSpacing = 1.0f;
        // Break lines that would be wider; 0 or less never breaks at spaces.
        float wrapWidth = 0.0f;
    };
    struct Line {
        // Glyph range [first, last) in the order Glyphs() lists them.
        int first = 0;
        int last = 0;
        float width = 0.0f;
        float height = 0.0f;
    };
    struct Glyph {
        char32_t character = 0;  // 0 for a sprite
        int run = 0;
        float advance = 0.0f;
        float size = 0.0f;
    };

    TextLayout(const std::vector<TextRun>& runs, const Style& style);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    const std::vector<Line>& lines() const { return lines_; }
    // The widest line and the lines' total height.
    Vector2 size() const;

private:
    void Measure(const std::vector<TextRun>& runs);
    void Break();
    void EndLine(int first, int last);

    Style style_;
    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
};

}  // namespace quill::platform
