/*
 * Renders characters with SDL_ttf on demand and packs their bitmaps into shared texture pages. Get
 * looks a glyph up by a packed key; on a miss Render draws it, Place finds room on a page, and the
 * result is cached, including the empty result for blanks and failures. Place may call Clear when
 * the pages run out, which drops all glyphs and raises the generation.
 */
#include "platform/backend/desktop/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quill::platform {

namespace {
// Empty pixels kept to the right of and above each glyph, so that linear filtering at its edge
// does not pick up a neighbour.
constexpr int kPadding = 1;

bool Blank(char32_t c) {
    return c <= 0x20 || c == 0xA0 || (c >= 0x2000 && c <= 0x200F) || c == 0x2060 || c == 0xFEFF ||
           c > 0x10FFFF;
}
// A bitmap-only face's strike brought to the size asked for; frees `surface`.
SDL_Surface* Scaled(SDL_Surface* surface, float scale) {
    const int width =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(surface->w) * scale)));
    const int height =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(surface->h) * scale)));
    SDL_Surface* scaled =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // The linear stretch needs both surfaces in the same 32-bit format, which is why Render
    // converts to RGBA32 before it scales.
    if (scaled && SDL_SoftStretchLinear(surface, nullptr, scaled, nullptr) != 0) {
        SDL_FreeSurface(scaled);
        scaled = nullptr;
    }
    SDL_FreeSurface(surface);
    return scaled;
}
}  // namespace

const GlyphAtlas::Glyph& GlyphAtlas::Get(FontLibrary::Face face, int pixels, char32_t character) {
    pixels = std::clamp(pixels, FontLibrary::kMinPixels, FontLibrary::kMaxPixels);
    // Face in the top 2 bits, size in the next 9, character in the low 21. Face 1 at 32 pixels
    // with 'A' gives 0x44000041. Sizes must stay below 512 or they would run into the face bits.
    const std::uint32_t key = (static_cast<std::uint32_t>(face) << 30) |
                              (static_cast<std::uint32_t>(pixels) << 21) | (character & 0x1FFFFF);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // Render may empty the map through Clear, so the glyph is inserted only after it returns. The
    // reference handed out lasts until the next Clear.
    return glyphs_.emplace(key, Render(face, pixels, character)).first->second;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    pages_.clear();
    ++generation_;
}

bool GlyphAtlas::Place(int width, int height, int& page, int& x, int& y) {
    // Too large even for an empty page. Refusing here also guarantees that the retry on a fresh
    // page below succeeds.
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) return false;
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        // Shelves fill from left to right. After a 20 x 30 glyph at (0, 0) the next goes to x =
        // 21, and if it does not fit the row's width, a new shelf opens at y = 31.
        if (p.cursorX + width + kPadding > kPageSize) {
            p.shelfY += p.shelfHeight + kPadding;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + height + kPadding > kPageSize) continue;
        page = static_cast<int>(i);
        x = p.cursorX;
        y = p.shelfY;
        p.cursorX += width + kPadding;
        // The current shelf can still grow, as nothing has been placed above it yet.
        p.shelfHeight = std::max(p.shelfHeight, height);
        return true;
    }
    if (static_cast<int>(pages_.size()) == kMaxPages) {
        // Every page is full of glyphs rendered over time; the ones still in use come back.
        Clear();
    }
    Page& fresh = pages_.emplace_back();
    // Uploaded as zeros, since null pixels would leave the padding between glyphs undefined.
    const std::vector<std::uint8_t> empty(static_cast<std::size_t>(kPageSize) * kPageSize * 4, 0);
    fresh.texture.Upload(empty.data(), kPageSize, kPageSize, {false, false, true});
    return Place(width, height, page, x, y);
}

GlyphAtlas::Glyph GlyphAtlas::Render(FontLibrary::Face face, int pixels, char32_t character) {
    Glyph glyph;
    if (Blank(character)) return glyph;
    const FontLibrary::Pick pick = fonts_.FontFor(face, pixels, character);
    TTF_Font* font = pick.font;
    if (!font) return glyph;
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(character),
                                                   SDL_Color{255, 255, 255, 255});
    if (!drawn) return glyph;
    // RGBA32 means the byte order R, G, B, A on any machine, which is what the GL_RGBA upload
    // below expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return glyph;
    if (pick.scale != 1.0f) rgba = Scaled(rgba, pick.scale);
    if (!rgba) return glyph;
    int page = 0, x = 0, y = 0;
    if (rgba->w > 0 && rgba->h > 0 && Place(rgba->w, rgba->h, page, x, y)) {
        // Rows go up the page as texture coordinates do, so the bitmap is turned over.
        const auto row = static_cast<std::size_t>(rgba->w) * 4;
        std::vector<std::uint8_t> rows(row * static_cast<std::size_t>(rgba->h));
        SDL_LockSurface(rgba);
        for (int r = 0; r < rgba->h; ++r) {
            // SDL may pad its rows, so the source steps by pitch while the copy is tightly packed.
            const auto* source =
                static_cast<const std::uint8_t*>(rgba->pixels) +
                static_cast<std::size_t>(rgba->pitch) * static_cast<std::size_t>(r);
            std::memcpy(rows.data() + row * static_cast<std::size_t>(rgba->h - 1 - r), source, row);
        }
        SDL_UnlockSurface(rgba);
        gl::glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(page)].texture.id());
        gl::glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RGBA, GL_UNSIGNED_BYTE,
                            rows.data());
        constexpr float size = kPageSize;
        glyph.page = page;
        glyph.uvMin = {static_cast<float>(x) / size, static_cast<float>(y) / size};
        glyph.uvMax = {static_cast<float>(x + rgba->w) / size,
                       static_cast<float>(y + rgba->h) / size};
        glyph.width = rgba->w;
        glyph.height = rgba->h;
        // The ascent comes from the font at its own size, so it is scaled like the bitmap.
        glyph.ascent =
            static_cast<int>(std::lround(static_cast<float>(TTF_FontAscent(font)) * pick.scale));
        glyph.colour = pick.colour;
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

}  // namespace quill::platform
