/*
 * Turns a label's fields into runs, hands them with a resolved style to a TextLayout, and reads
 * preferred sizes off the result. Nothing is cached: each size query parses and measures the text
 * again, so a changed field shows in the next call. The preferred width comes from an unwrapped
 * layout, the height from one given a width.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichText.h"

namespace quill::platform {

QUILL_TYPE(Text, Graphic) {
    type.Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow);
}

std::vector<TextRun> Text::Runs() const {
    if (richText) return RichText::Parse(text);
    // No runs means no lines, so an empty text has no height at all.
    if (text.empty()) return {};
    TextRun run;
    run.text = text;
    return {run};
}

TextLayout Text::Layout(float width) const {
    TextLayout::Style style;
    style.fontSize = static_cast<float>(fontSize);
    style.sizeScale = TextScale();
    style.bold = fontStyle == FontStyle::bold || fontStyle == FontStyle::boldAndItalic;
    style.italic = fontStyle == FontStyle::italic || fontStyle == FontStyle::boldAndItalic;
    style.lineSpacing = lineSpacing;
    style.wrapWidth = horizontalOverflow == HorizontalWrapMode::wrap ? width : 0.0f;
    return TextLayout(Runs(), style);
}

float Text::TextScale() const {
    float scale = 1.0f;
    // The walk starts at the text's own object and the factors multiply: canvases of 1.5 and 2
    // give 3. A scale that is zero, negative or not finite counts as 1.
    for (const Transform* at = transform(); at; at = at->parent()) {
        const Canvas* canvas = at->gameObject()->GetComponent<Canvas>();
        if (canvas && std::isfinite(canvas->textScale) && canvas->textScale > 0.0f)
            scale *= canvas->textScale;
    }
    return scale;
}

float Text::preferredWidth() const {
    return Layout(0.0f).size().x;
}

float Text::PreferredHeight(float width) const {
    return Layout(width).size().y;
}

float Text::preferredHeight() const {
    const RectTransform* rect = rectTransform();
    // Without a RectTransform the width is 0, which measures the text unwrapped.
    return PreferredHeight(rect ? rect->rect().width : 0.0f);
}

}  // namespace quill::platform
