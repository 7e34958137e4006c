// UTF-8 text as the UI counts it: in code points, so that a character limit or a backspace
// treats "é" as one character.
#pragma once

#include <string>
#include <string_view>

namespace quill::platform {

class Utf8 {
public:
    // Malformed bytes decode as U+FFFD, one per byte.
    static std::u32string Decode(std::string_view text);
    static void Append(std::string& text, char32_t codePoint);
    static std::size_t Length(std::string_view text);
    // Removes the last code point; false when the text was empty.
    static bool PopBack(std::string& text);
};

}  // namespace quill::platform
