/*
 * Builds one large picture from many by shrinking or growing each to a common tile size and laying
 * the tiles out in rows. Add scales at once and stores the result, so full-size pictures are not
 * kept; Compose later computes the grid, copies the tiles in and blends each label into the strip
 * below. Compose copies tiles without clipping and so relies on the fixed size that Scaled gives
 * them.
 */
#include "ContactSheet.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace quill::tools {

using platform::FontLibrary;
using platform::PictureFile;

namespace {

constexpr std::uint8_t kBackground[3] = {18, 18, 22};

// Blends white text of the given coverage onto the sheet, clipped to it.
void Blit(PictureFile& sheet, SDL_Surface* text, int left, int top) {
    // Conversion fixes the byte order as red, green, blue, alpha, which the indexing below depends
    // on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const int sy = top + y;
        if (sy < 0 || sy >= sheet.height) continue;
        // Rows are stepped by pitch because a surface may pad them beyond four bytes per pixel.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            const int sx = left + x;
            if (sx < 0 || sx >= sheet.width) continue;
            const std::uint8_t* from = row + x * 4;
            std::uint8_t* to = &sheet.rgba[(static_cast<std::size_t>(sy) * sheet.width + sx) * 4];
            // Alpha weighs text against sheet: 230 over 18 at alpha 128 gives (230*128 +
            // 18*127)/255 = 124. The sheet's own alpha byte is left as it is.
            const int alpha = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<std::uint8_t>((from[c] * alpha + to[c] * (255 - alpha)) / 255);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

// Raising each value to at least 1 keeps the divisions by columns_ in Compose and by the tile size
// in Scaled defined.
ContactSheet::ContactSheet(int columns, int tileWidth, int tileHeight)
    : columns_(std::max(columns, 1)),
      tileWidth_(std::max(tileWidth, 1)),
      tileHeight_(std::max(tileHeight, 1)) {}

void ContactSheet::Add(const PictureFile& picture, const std::string& label) {
    tiles_.push_back({Scaled(picture, tileWidth_, tileHeight_), label});
}

PictureFile ContactSheet::Scaled(const PictureFile& picture, int width, int height) {
    PictureFile out;
    out.width = width;
    out.height = height;
    out.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    // Alpha is set here once, since the averaging below writes colours only; a picture that is
    // empty or has too few bytes returns as this opaque black.
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4)
        return out;
    for (int y = 0; y < height; ++y) {
        const int y0 = y * picture.height / height;
        // When growing, the source range could be empty, so it is widened to one pixel. From 2
        // rows to 4, row 0 would cover 0 to 0 and becomes 0 to 1; from 720 to 360, row 5 covers 10
        // and 11. The count divided by below is thus never zero.
        const int y1 = std::max((y + 1) * picture.height / height, y0 + 1);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * picture.width / width;
            const int x1 = std::max((x + 1) * picture.width / width, x0 + 1);
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint8_t* p =
                        &picture.rgba[(static_cast<std::size_t>(sy) * picture.width + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
                }
            }
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* to = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>(sum[c] / count);
        }
    }
    return out;
}

PictureFile ContactSheet::Compose(FontLibrary& fonts) const {
    const int count = static_cast<int>(tiles_.size());
    // Rounds up, so 5 tiles in 4 columns take 2 rows; an empty sheet still gets one.
    const int rows = std::max((count + columns_ - 1) / columns_, 1);
    const int cellWidth = tileWidth_ + kGap, cellHeight = tileHeight_ + kLabelHeight + kGap;
    PictureFile sheet;
    // Each cell carries one gap and the last term closes the far edge: 4 columns of 640 give 4*646
    // + 6 = 2590.
    sheet.width = columns_ * cellWidth + kGap;
    sheet.height = rows * cellHeight + kGap;
    sheet.rgba.resize(static_cast<std::size_t>(sheet.width) * sheet.height * 4);
    for (std::size_t i = 0; i < sheet.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) sheet.rgba[i + c] = kBackground[c];
        sheet.rgba[i + 3] = 255;
    }
    TTF_Font* font = fonts.Font(FontLibrary::bold, kLabelHeight * 6 / 10);
    for (int i = 0; i < count; ++i) {
        const Tile& tile = tiles_[static_cast<std::size_t>(i)];
        const int left = kGap + (i % columns_) * cellWidth;
        const int top = kGap + (i / columns_) * cellHeight;
        for (int y = 0; y < tile.picture.height; ++y) {
            std::copy_n(&tile.picture.rgba[static_cast<std::size_t>(y) * tile.picture.width * 4],
                        tile.picture.width * 4,
                        &sheet.rgba[(static_cast<std::size_t>(top + y) * sheet.width + left) * 4]);
        }
        // Without a font the sheet still comes out, only unlabelled.
        if (!font) continue;
        if (SDL_Surface* text =
                TTF_RenderUTF8_Blended(font, tile.label.c_str(), SDL_Color{230, 226, 214, 255})) {
            Blit(sheet, text, left + 4, top + tileHeight_ + (kLabelHeight - text->h) / 2);
            SDL_FreeSurface(text);
        }
    }
    return sheet;
}

}  // namespace quill::tools
