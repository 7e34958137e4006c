// How wide characters and inline sprites are and how tall a line is. The headless model is
// in force until a backend sets one that reads the real fonts.
#pragma once

#include <memory>
#include <string_view>

namespace quill::platform {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t character, float fontSize, bool bold, bool italic) const = 0;
    virtual float SpriteAdvance(std::string_view sprite, float fontSize) const = 0;
    virtual float LineHeight(float fontSize) const = 0;

    static const FontMetrics& Current();
    // Null brings back the headless model.
    static void SetCurrent(std::shared_ptr<const FontMetrics> metrics);
};

}  // namespace quill::platform
