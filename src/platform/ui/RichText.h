// The rich-text tags a Text understands: <b>, <i>, <color=name|#RRGGBB|#RRGGBBAA>, <size=N>,
// <sprite name=X> and <noparse>. Tags nest and close with their end tags; an unclosed tag
// lasts to the end; anything else that looks like a tag is shown as it is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/TextRun.h"

namespace quill::platform {

class RichText {
public:
    // Runs in reading order; neighbouring text of one style is merged.
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without its tags (inline sprites left out).
    static std::string PlainText(std::string_view text);
    // Text the player typed, made to show exactly as typed on a rich-text label.
    static std::string Escape(std::string_view text);
};

}  // namespace quill::platform
