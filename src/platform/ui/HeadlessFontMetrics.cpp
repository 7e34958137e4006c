/*
 * Derives text measures from the font size alone, without reading a font.
 */
#include "platform/ui/HeadlessFontMetrics.h"

namespace quill::platform {

namespace {
// Control characters below 0x20, line breaks and tabs included, take no width, like the zero-width
// and direction marks listed here.
bool ZeroWidth(char32_t c) {
    return c < 0x20 || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}
}  // namespace

float HeadlessFontMetrics::Advance(char32_t character, float fontSize, bool bold, bool) const {
    if (ZeroWidth(character)) return 0.0f;
    return fontSize * (bold ? 0.55f : 0.5f);
}

float HeadlessFontMetrics::SpriteAdvance(std::string_view, float fontSize) const {
    return fontSize;
}

float HeadlessFontMetrics::LineHeight(float fontSize) const {
    return fontSize * 1.2f;
}

}  // namespace quill::platform
