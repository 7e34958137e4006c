// The deterministic font model of headless runs: every character 0.5 of the font size wide
// (0.55 bold), zero-width characters 0, an inline sprite a square of the font size, lines 1.2
// of the font size apart.
#pragma once

#include "platform/ui/FontMetrics.h"

namespace quill::platform {

class HeadlessFontMetrics : public FontMetrics {
public:
    float Advance(char32_t character, float fontSize, bool bold, bool italic) const override;
    float SpriteAdvance(std::string_view sprite, float fontSize) const override;
    float LineHeight(float fontSize) const override;
};

}  // namespace quill::platform
