// A label: text in a font size, aligned in its rect, with rich-text tags unless switched off.
#pragma once

#include <string>
#include <vector>
#include "platform/engine/FieldCodec.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextRun.h"

namespace quill::platform {

class Text : public Graphic {
public:
    enum class FontStyle { normal, bold, italic, boldAndItalic };
    enum class HorizontalWrapMode { wrap, overflow };
    enum class VerticalWrapMode { truncate, overflow };

    std::string text;
    // Asset path of the font; empty for the default font.
    std::string font;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::normal;
    TextAnchor alignment = TextAnchor::upperLeft;
    bool richText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::truncate;

    // The runs to draw: parsed tags with richText, else the text as it is.
    std::vector<TextRun> Runs() const;
    // Lines as they break in a rect `width` wide (no breaks at spaces for overflow or width 0).
    TextLayout Layout(float width) const;
    // The product of the text scales of the canvases above it.
    float TextScale() const;

    // The width the whole text needs on one line per line feed.
    float preferredWidth() const override;
    // The height the text needs when it breaks lines in `width`.
    float PreferredHeight(float width) const override;
    // The height it needs in its own rect's width.
    float preferredHeight() const;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::Text::FontStyle, normal, bold, italic, boldAndItalic);
QUILL_ENUM(quill::platform::Text::HorizontalWrapMode, wrap, overflow);
QUILL_ENUM(quill::platform::Text::VerticalWrapMode, truncate, overflow);
