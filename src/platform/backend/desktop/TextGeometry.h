// Turns laid-out rich text into glyph rectangles on the text's own plane: lines aligned in a
// rect, baselines from the typeface, colours from the runs, inline sprites as squares.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextRun.h"

namespace quill::platform {

class TextGeometry {
public:
    struct Quad {
        Vector2 min, max;  // on the text's plane, in its units
        Vector2 uvMin, uvMax;
        // A run's own colour (its alpha still scaled by the text's), or the text's colour.
        Color color = Color::white;
        bool useTextColor = true;
        int page = -1;       // glyph atlas page; -1 for an inline sprite
        std::string sprite;  // the inline sprite's name
    };
    struct Style {
        TextAnchor alignment = TextAnchor::upperLeft;
        // Lines that do not fit in the rect's height are left out.
        bool truncate = false;
        bool bold = false;
        bool italic = false;
    };

    // `pixelsPerUnit` is how many bitmap pixels a unit of the plane covers where it is seen.
    // The quads do not depend on the text's colour, so they can be kept while it fades.
    static std::vector<Quad> Build(const std::vector<TextRun>& runs, const TextLayout& layout,
                                   const Style& style, const Rect& rect, float pixelsPerUnit,
                                   GlyphAtlas& atlas, const FontLibrary& fonts);
    // The colour a quad is drawn in, for a text of colour `text`.
    static Color ColorOf(const Quad& quad, const Color& text) {
        if (quad.useTextColor) return text;
        return {quad.color.r, quad.color.g, quad.color.b, quad.color.a * text.a};
    }
};

}  // namespace quill::platform
