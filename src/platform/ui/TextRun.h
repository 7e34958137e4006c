// A stretch of rich text drawn in one style, or one inline sprite.
#pragma once

#include <optional>
#include <string>

#include "platform/math/Color.h"

namespace quill::platform {

struct TextRun {
    // UTF-8; empty for a sprite.
    std::string text;
    // The inline sprite's name; empty for text.
    std::string sprite;
    bool bold = false;
    bool italic = false;
    // None: the Text's own colour.
    std::optional<Color> color;
    // Font size; 0: the Text's own size.
    float size = 0.0f;

    bool isSprite() const { return !sprite.empty(); }
    bool SameStyle(const TextRun& other) const {
        return bold == other.bold && italic == other.italic && color == other.color &&
               size == other.size;
    }
    bool operator==(const TextRun&) const = default;
};

}  // namespace quill::platform
