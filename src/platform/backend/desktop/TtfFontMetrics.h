// The UI's text measures from the real typeface: advances and line heights of DejaVu Sans,
// read at one reference size and scaled, so that a layout does not depend on the screen.
#pragma once

#include <unordered_map>

#include "platform/ui/FontMetrics.h"

namespace quill::platform {

class FontLibrary;

class TtfFontMetrics : public FontMetrics {
public:
    // `fonts` must stay open while these metrics are current.
    explicit TtfFontMetrics(FontLibrary& fonts) : fonts_(fonts) {}

    float Advance(char32_t character, float fontSize, bool bold, bool italic) const override;
    float SpriteAdvance(std::string_view sprite, float fontSize) const override;
    float LineHeight(float fontSize) const override;

private:
    FontLibrary& fonts_;
    // Advance at the reference size by face and character.
    mutable std::unordered_map<std::uint32_t, float> advances_;
};

}  // namespace quill::platform
