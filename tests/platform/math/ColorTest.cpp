/*
 * Covers colours as text, as floats and as bytes. Parsing accepts hex and names and leaves the
 * output alone on failure; writing clamps and rounds each channel to a byte. The remaining tests
 * fix the defaults, the named constants, the arithmetic and the tolerance of ==, on which the
 * other comparisons of float colours here rely.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Color32.h"
#include "platform/math/MathTestSupport.h"

using namespace quill::platform;

namespace {

// Goes through Color32, so each expected channel is its byte value divided by 255.
Color Bytes(int r, int g, int b, int a = 255) {
    return Color32(r, g, b, a);
}

}  // namespace

TEST(Color, ParsesHexInEveryLength) {
    // Short forms double each digit: "#f80" means FF 88 00, and the fourth digit of "#F008" is an
    // alpha of 88. Without alpha digits the colour is opaque.
    const std::pair<const char*, Color> cases[] = {
        {"#F00", Color::red},
        {"#f80", Bytes(0xFF, 0x88, 0x00)},
        {"#F008", Bytes(0xFF, 0x00, 0x00, 0x88)},
        {"#FF8000", Bytes(0xFF, 0x80, 0x00)},
        {"#00ff0080", Bytes(0x00, 0xFF, 0x00, 0x80)},
        {"#00000000", Color::clear},
        {"#aBcDeF", Bytes(0xAB, 0xCD, 0xEF)},
    };
    for (const auto& [text, expected] : cases) {
        Color parsed;
        ASSERT_TRUE(Color::TryParseHtml(text, parsed)) << text;
        EXPECT_EQ(parsed, expected) << text;
    }
}

TEST(Color, ParsesEveryColourNameInAnyCase) {
    const std::pair<std::string, std::string> cases[] = {
        {"red", "FF0000"},       {"cyan", "00FFFF"},   {"blue", "0000FF"},   {"darkblue", "0000A0"},
        {"lightblue", "ADD8E6"}, {"purple", "800080"}, {"yellow", "FFFF00"}, {"lime", "00FF00"},
        {"fuchsia", "FF00FF"},   {"white", "FFFFFF"},  {"silver", "C0C0C0"}, {"grey", "808080"},
        {"gray", "808080"},      {"black", "000000"},  {"orange", "FFA500"}, {"brown", "A52A2A"},
        {"maroon", "800000"},    {"green", "008000"},  {"olive", "808000"},  {"navy", "000080"},
        {"teal", "008080"},      {"aqua", "00FFFF"},   {"magenta", "FF00FF"}};
    for (const auto& [name, hex] : cases) {
        Color parsed;
        ASSERT_TRUE(Color::TryParseHtml(name, parsed)) << name;
        // The table leaves alpha out; a name always gives an opaque colour.
        EXPECT_EQ(parsed.ToHtmlRGBA(), hex + "FF") << name;
        std::string shouted = name;
        // The names are plain ASCII letters, so no negative char reaches toupper.
        for (char& c : shouted) c = static_cast<char>(std::toupper(c));
        Color parsedShouted;
        ASSERT_TRUE(Color::TryParseHtml(shouted, parsedShouted)) << shouted;
        EXPECT_EQ(parsedShouted, parsed) << shouted;
    }
    Color mixed;
    ASSERT_TRUE(Color::TryParseHtml("DarkBlue", mixed));
    EXPECT_EQ(mixed.ToHtmlRGB(), "0000A0");
}

TEST(Color, RejectsAnythingElseAndKeepsTheOutput) {
    // Only 3, 4, 6 or 8 digits after the # are valid, and the whole text has to match. "#+FF" has
    // a valid length, but its sign would be accepted by number parsers such as strtol.
    const char* cases[] = {"",           "#",       "#12",       "#12345",  "#1234567",
                           "#123456789", "FF0000",  "#GGG",      "#12345G", " red",
                           "red ",       "reddish", "darkblue2", "#FF 000", "0xFF0000",
                           "rgb(1,0,0)", "##FFF",   "#+FF"};
    // Differs from a default colour and from anything in the table, so even a partial write shows
    // up.
    const Color untouched(0.1f, 0.2f, 0.3f, 0.4f);
    for (const char* text : cases) {
        Color out = untouched;
        EXPECT_FALSE(Color::TryParseHtml(text, out)) << '"' << text << '"';
        EXPECT_EQ(out, untouched) << '"' << text << '"';
    }
    Color out = untouched;
    // The explicit length keeps the trailing NUL in the view; built from the bare literal it would
    // end at "red" and match.
    EXPECT_FALSE(Color::TryParseHtml(std::string_view("red\0", 4), out));
    EXPECT_EQ(out, untouched);
}

TEST(Color, WritesHtmlWithRoundedClampedChannels) {
    // 0.5 * 255 = 127.5 rounds to 128 (80), and 0.25 * 255 = 63.75 to 64 (40).
    EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHtmlRGBA(), "FF800040");
    EXPECT_EQ(Color(1, 0.5f, 0, 0.25f).ToHtmlRGB(), "FF8000");
    EXPECT_EQ(Color(2, -1, 0.2f).ToHtmlRGB(), "FF0033");
    EXPECT_EQ(Color::clear.ToHtmlRGBA(), "00000000");
    Color parsed;
    ASSERT_TRUE(Color::TryParseHtml("#" + Color(0.3f, 0.6f, 0.9f, 0.1f).ToHtmlRGBA(), parsed));
    // Compared as bytes, because writing has already rounded each channel to a multiple of 1/255.
    EXPECT_EQ(Color32(parsed), Color32(Color(0.3f, 0.6f, 0.9f, 0.1f)));
}

TEST(Color, NamedColoursAndDefaults) {
    EXPECT_EQ(Color(1, 0, 0), Color::red);
    EXPECT_EQ(Color(0, 1, 0).a, 1.0f);
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_EQ(Color::gray, Color::grey);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
    EXPECT_EQ(Color::clear.a, 0.0f);
    // The constant is not the yellow of the parser, which reads the name as FFFF00.
    EXPECT_EQ(Color::yellow.ToHtmlRGB(), "FFEB04");
}

TEST(Color, CombinesChannelWise) {
    Color c(0.2f, 0.4f, 0.6f, 0.8f);
    EXPECT_EQ(c * Color(0.5f, 0, 1, 0.5f), Color(0.1f, 0, 0.6f, 0.4f));
    EXPECT_EQ(c * 0.5f, Color(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(2.0f * c, c + c);
    EXPECT_EQ(c - c, Color::clear);
    EXPECT_EQ(c / 2, c * 0.5f);
    EXPECT_EQ(Color::Lerp(Color::white, Color::black, 1.5f), Color::black);
    // Black plus twice the step to gray reaches white; alpha is 1 at both ends and stays 1.
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::gray, 2.0f), Color::white);
    EXPECT_NE(c, Color(0.2f, 0.4f, 0.6f, 0.81f));
    // Equality forgives a difference of about 1e-6, but not the 0.01 of the line before.
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 0.800001f));
}

TEST(Color, ConvertsToBytesByRoundingToNearest) {
    Color32 bytes(Color(1, 0.5f, 0, 0.25f));
    EXPECT_EQ(bytes, Color32(255, 128, 0, 64));
    // 0.002 * 255 = 0.51 rounds up to 1, where truncation would give 0.
    EXPECT_EQ(Color32(Color(1.5f, -0.5f, 0.002f, 1)), Color32(255, 0, 1, 255));
    EXPECT_EQ(static_cast<Color>(Color32(255, 0, 51, 0)), Color(1, 0, 0.2f, 0));
}
