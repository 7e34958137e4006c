// Rendered glyphs kept in a few large textures, so that all the text of a frame draws from one
// or two of them. Glyphs are rendered once per face, pixel size and character.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/FontLibrary.h"
#include "platform/backend/desktop/GlTexture.h"
#include "platform/math/Vector2.h"

namespace quill::platform {

class GlyphAtlas {
public:
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a blank)
        Vector2 uvMin, uvMax;
        int width = 0, height = 0;  // pixels
        int ascent = 0;             // pixels from the bitmap's top down to the baseline
        bool colour = false;        // drawn in its own colours (an emoji), not the text's
    };

    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;

    explicit GlyphAtlas(FontLibrary& fonts) : fonts_(fonts) {}

    // The glyph at `pixels` (clamped as FontLibrary clamps); rendered now if it is new. When
    // every page is full the atlas starts again, empty.
    const Glyph& Get(FontLibrary::Face face, int pixels, char32_t character);
    const GlTexture& page(int index) const {
        return pages_[static_cast<std::size_t>(index)].texture;
    }
    void Clear();
    // Goes up each time the atlas starts again, so that kept glyph quads know they are stale.
    int generation() const { return generation_; }

private:
    struct Page {
        GlTexture texture;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };
    Glyph Render(FontLibrary::Face face, int pixels, char32_t character);
    bool Place(int width, int height, int& page, int& x, int& y);

    FontLibrary& fonts_;
    std::vector<Page> pages_;
    std::unordered_map<std::uint32_t, Glyph> glyphs_;
    int generation_ = 0;
};

}  // namespace quill::platform
