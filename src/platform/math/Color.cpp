/*
 * Turns HTML colour text into a Color and back. TryParseHtml sends text starting with # to the hex
 * parser and anything else to a name lookup; both build byte channels in a Color32, whose
 * conversion scales them to floats. Writing goes the other way, through Color32 to hex digits.
 */
#include "platform/math/Color.h"

#include "platform/math/Color32.h"

#include <fmt/format.h>

#include <cstdint>
#include <optional>
#include <utility>

namespace quill::platform {

namespace {

// darkblue is the traditional #0000A0 of this list, not the CSS #00008B.
constexpr std::pair<std::string_view, std::uint32_t> kNamedColors[] = {
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500}, {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},  {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF}};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Only the first argument is folded to lower case, and only its ASCII letters, so the names in the
// table must be lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowerName) {
    if (text.size() != lowerName.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerName[i]) return false;
    }
    return true;
}

std::optional<Color> ParseHex(std::string_view digits) {
    // One digit per channel doubles up: #F80 is #FF8800.
    bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    std::size_t width = shortForm ? 1 : 2;
    std::size_t channelCount = digits.size() / width;
    // Alpha starts at 255, so the three-channel forms come out opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t channel = 0; channel < channelCount; ++channel) {
        unsigned value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            std::optional<int> digit = HexDigit(digits[channel * width + i]);
            if (!digit) return std::nullopt;
            value = value * 16 + static_cast<unsigned>(*digit);
        }
        // Multiplying by 17 repeats the hex digit: 8 becomes 136, which is 0x88, and F becomes
        // 255.
        channels[channel] = static_cast<std::uint8_t>(shortForm ? value * 17 : value);
    }
    return Color32(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<Color> ParseName(std::string_view name) {
    for (auto [known, rgb] : kNamedColors) {
        if (!EqualsIgnoringCase(name, known)) continue;
        // Splits the packed value from the top byte down: orange, 0xFFA500, gives 255, 165, 0 and
        // full alpha.
        return Color32(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF);
    }
    return std::nullopt;
}

}  // namespace

bool Color::TryParseHtml(std::string_view text, Color& out) {
    // A lone # leaves no digits, which ParseHex rejects by length.
    std::optional<Color> parsed =
        text.starts_with('#') ? ParseHex(text.substr(1)) : ParseName(text);
    if (!parsed) return false;
    out = *parsed;
    return true;
}

std::string Color::ToHtmlRGB() const {
    // Going through bytes first keeps each channel to exactly two digits.
    Color32 bytes(*this);
    return fmt::format("{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

std::string Color::ToHtmlRGBA() const {
    Color32 bytes(*this);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}

}  // namespace quill::platform
