// UTF-8 text as the UI counts it: in code points, so that a character limit or a backspace
// treats "é" as one character; and the one rule by which typed text is compared.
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

    // The simple case folding of Latin (Basic to Extended Additional), Greek and Cyrillic
    // letters: upper case to lower case, and a letter with two lower-case forms (final
    // sigma, long s, the micro sign) to the usual one. Other code points are returned as
    // they are; no locale takes part, so "I" folds to "i" in every language.
    static char32_t FoldCase(char32_t codePoint);
    // Whether `text` holds `part` as one run of characters, compared after FoldCase. The text
    // is taken as given (no trimming). An empty part is in no text: a blank answer key must
    // not accept every answer.
    static bool ContainsIgnoringCase(std::string_view text, std::string_view part);
};

}  // namespace quill::platform
