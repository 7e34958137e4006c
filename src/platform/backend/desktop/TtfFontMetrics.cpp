/*
 * Answers text measuring from glyph metrics taken at one pixel size and stored per unit of font
 * size, so any size is a single multiplication. The first request for a character in a face goes
 * to the font library and later ones to the cache.
 */
#include "platform/backend/desktop/TtfFontMetrics.h"

#include <SDL_ttf.h>

#include "platform/backend/desktop/FontLibrary.h"

namespace quill::platform {

namespace {
constexpr int kReferencePixels = 64;

bool ZeroWidth(char32_t c) {
    // Control characters, line breaks among them, and Unicode's zero-width and direction marks
    // take no room.
    return c < 0x20 || (c >= 0x200B && c <= 0x200F) || c == 0x2060 || c == 0xFEFF;
}
}  // namespace

float TtfFontMetrics::Advance(char32_t character, float fontSize, bool bold, bool italic) const {
    if (ZeroWidth(character) || character > 0x10FFFF) return 0.0f;
    const FontLibrary::Face face = FontLibrary::FaceOf(bold, italic);
    // A code point up to 0x10FFFF fits in 21 bits, so the face sits above it without overlap; the
    // range check before keeps that true.
    const std::uint32_t key = (static_cast<std::uint32_t>(face) << 21) | character;
    auto it = advances_.find(key);
    if (it == advances_.end()) {
        int advance = 0;
        const FontLibrary::Pick pick = fonts_.FontFor(face, kReferencePixels, character);
        // Without a font or metrics the character counts as half the reference size. An advance of
        // 40 at scale 1 is stored as 0.625, which makes 10 at size 16.
        if (!pick.font || TTF_GlyphMetrics32(pick.font, character, nullptr, nullptr, nullptr,
                                             nullptr, &advance) != 0)
            advance = kReferencePixels / 2;
        it = advances_.emplace(key, static_cast<float>(advance) * pick.scale / kReferencePixels)
                 .first;
    }
    return it->second * fontSize;
}

float TtfFontMetrics::SpriteAdvance(std::string_view, float fontSize) const {
    // A square as wide as the text is high, whatever the sprite.
    return fontSize;
}

float TtfFontMetrics::LineHeight(float fontSize) const {
    return fonts_.lineSkip() * fontSize;
}

}  // namespace quill::platform
