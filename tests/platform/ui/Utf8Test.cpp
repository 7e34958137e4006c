/*
 * Checks the text helpers that fold case, search without regard to case, and convert between code
 * points and UTF-8 bytes. Folding maps one code point to one code point, and the search results
 * follow from that: letters match across case, but accents and spellings of different length do
 * not. The tests are tables of input and expected result, so a new rule is covered by adding a
 * row.
 */
#include <gtest/gtest.h>

#include "platform/ui/Utf8.h"

namespace quill::platform::testing {
namespace {

// Append adds to the end of its argument, so starting from an empty string leaves just the bytes
// of this one code point.
std::string Encoded(char32_t code) {
    std::string text;
    Utf8::Append(text, code);
    return text;
}

TEST(Utf8, FoldsCaseOfLatinGreekAndCyrillicLetters) {
    // The odd rows guard the edges of the ranges. 0xD7 is the multiplication sign in the middle of
    // the Latin capitals and must stay as it is; 0x178 folds down to 0xFF, outside its own block;
    // 0x1C4 and 0x1C5 both end at 0x1C6; final sigma 0x3C2 joins the ordinary 0x3C3.
    const std::pair<char32_t, char32_t> cases[] = {
        {U'A', U'a'},     {U'z', U'z'},       {U'@', U'@'},   {U'[', U'['},     {0xC4, 0xE4},
        {0xDE, 0xFE},     {0xD7, 0xD7},       {0xDF, 0xDF},   {0xFF, 0xFF},     {0x178, 0xFF},
        {0xB5, 0x3BC},    {0x100, 0x101},     {0x101, 0x101}, {0x12E, 0x12F},   {0x130, U'i'},
        {0x131, 0x131},   {0x139, 0x13A},     {0x141, 0x142}, {0x148, 0x148},   {0x14A, 0x14B},
        {0x152, 0x153},   {0x160, 0x161},     {0x17D, 0x17E}, {0x17F, U's'},    {0x1C4, 0x1C6},
        {0x1C5, 0x1C6},   {0x218, 0x219},     {0x21A, 0x21B}, {0x386, 0x3AC},   {0x388, 0x3AD},
        {0x38F, 0x3CE},   {0x391, 0x3B1},     {0x3A3, 0x3C3}, {0x3C2, 0x3C3},   {0x3C3, 0x3C3},
        {0x3A9, 0x3C9},   {0x3A2, 0x3A2},     {0x400, 0x450}, {0x40F, 0x45F},   {0x410, 0x430},
        {0x42F, 0x44F},   {0x44F, 0x44F},     {0x462, 0x463}, {0x490, 0x491},   {0x4C0, 0x4CF},
        {0x4C1, 0x4C2},   {0x4D8, 0x4D9},     {0x1E9E, 0xDF}, {0x1EA0, 0x1EA1}, {0x1EF8, 0x1EF9},
        {0x4E00, 0x4E00}, {0x1F600, 0x1F600},
    };
    for (auto& [code, folded] : cases)
        EXPECT_EQ(static_cast<unsigned>(Utf8::FoldCase(code)), static_cast<unsigned>(folded))
            << std::hex << static_cast<unsigned>(code);
}

TEST(Utf8, FindsAPartIgnoringCaseCharacterByCharacter) {
    struct Case {
        const char* text;
        const char* part;
        bool contained;
    };
    // Spaces count as characters, so "box" does not contain " box". An empty part is never found,
    // not even in empty text. "straße" is not found in "strasse", because ß folds to one character
    // and not to "ss".
    const Case cases[] = {
        {"Open the BOX", "box", true},
        {"monkey", "key", true},
        {"  box  ", "box", true},
        {"box", " box", false},
        {"box!", "box", true},
        {"b o x", "box", false},
        {"box", "boxes", false},
        {"Is it the KEY?", "key", true},
        {"red door", "red door", true},
        {"reddoor", "red door", false},
        {"LADEGERÄT", "ladegerät", true},
        {"Das Ladegerät!", "LADEGER", true},
        {"SCHLÜSSEL", "schlüssel", true},
        {"Été", "éTÉ", true},
        {"ŁÓDŹ", "łódź", true},
        {"ŒUVRE", "œuvre", true},
        {"ΟΔΥΣΣΕΥΣ", "οδυσσευς", true},
        {"ΟΔΥΣΣΕΥΣ", "οδυσσευσ", true},
        {"ПИСЬМО", "письмо", true},
        {"ЁЛКА", "ёлка", true},
        {"strasse", "straße", false},
        {"ä", "a", false},
        {"LADEGERAT", "ladegerät", false},
        {"anything", "", false},
        {"", "", false},
        {"", "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8::ContainsIgnoringCase(c.text, c.part), c.contained)
            << '"' << c.text << "\" / \"" << c.part << '"';
}

TEST(Utf8, EncodesEveryPlaneAndDecodesMalformedBytesOneByOne) {
    // One code point for each encoded length, from one byte to four.
    const std::pair<char32_t, const char*> cases[] = {
        {U'A', "A"}, {0xE9, "\xC3\xA9"}, {0x20AC, "\xE2\x82\xAC"}, {0x1F600, "\xF0\x9F\x98\x80"}};
    for (auto& [code, bytes] : cases) {
        EXPECT_EQ(Encoded(code), bytes);
        EXPECT_EQ(Utf8::Decode(bytes), std::u32string(1, code));
    }
    // 0xC3 opens a two-byte sequence that the text cuts short, so it decodes to the replacement
    // character U+FFFD.
    EXPECT_EQ(Utf8::Decode("a\xC3"), (std::u32string{U'a', 0xFFFD}));
    // Length counts code points: five bytes here, but two characters.
    EXPECT_EQ(Utf8::Length("\xF0\x9F\x98\x80!"), 2u);
}

}  // namespace
}  // namespace quill::platform::testing
