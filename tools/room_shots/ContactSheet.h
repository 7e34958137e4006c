// Pictures of the rooms side by side on one sheet, each scaled to a tile with its label written
// under it, for people to look over the rooms at a glance.
#pragma once

#include <string>
#include <vector>

#include "platform/backend/desktop/FontLibrary.h"
#include "platform/backend/desktop/PictureFile.h"

namespace quill::tools {

class ContactSheet {
public:
    ContactSheet(int columns, int tileWidth, int tileHeight);

    // `picture` scaled to the tile by averaging; an empty picture leaves a dark tile.
    void Add(const platform::PictureFile& picture, const std::string& label);
    // The sheet, labels drawn with `fonts` (SDL_ttf must be running).
    platform::PictureFile Compose(platform::FontLibrary& fonts) const;

    // `picture` shrunk (or grown) to `width` x `height`, each pixel the mean of those it covers.
    static platform::PictureFile Scaled(const platform::PictureFile& picture, int width,
                                        int height);

private:
    struct Tile {
        platform::PictureFile picture;
        std::string label;
    };
    static constexpr int kLabelHeight = 34;
    static constexpr int kGap = 6;

    int columns_, tileWidth_, tileHeight_;
    std::vector<Tile> tiles_;
};

}  // namespace quill::tools
