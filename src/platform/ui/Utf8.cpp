/*
 * Converts between UTF-8 bytes and code points, and compares text without regard to case. Length
 * and ContainsIgnoringCase work on the output of Decode, so they share its treatment of malformed
 * bytes. PopBack instead reads the bytes from the end, with the same lead-byte test. FoldCase maps
 * one code point to one code point, so folding never changes how many a text has.
 */
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <utility>

namespace quill::platform {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    // Continuation bytes have the bit form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

// The length of the sequence that starts with `lead`, 0 for a byte that cannot start one.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// In a run from `first` to `last` laid out upper, lower, upper, lower ..., whether `c` is
// one of the upper-case letters.
bool UpperOfPair(char32_t c, char32_t first, char32_t last) {
    // Upper-case letters lie at even distances from the start: in the run from 0x100, 0x102 is one
    // and 0x103 is its lower case.
    return c >= first && c <= last && (c - first) % 2 == 0;
}

// Letters whose folding is neither a fixed offset nor the next code point.
struct Folding {
    char32_t from;
    char32_t to;
};
constexpr Folding kSingleFoldings[] = {
    {0xB5, 0x3BC},  {0x130, 0x69},  {0x178, 0xFF},    {0x17F, 0x73},  {0x1C4, 0x1C6},
    {0x1C5, 0x1C6}, {0x1C7, 0x1C9}, {0x1C8, 0x1C9},   {0x1CA, 0x1CC}, {0x1CB, 0x1CC},
    {0x1F1, 0x1F3}, {0x1F2, 0x1F3}, {0x1F4, 0x1F5},   {0x386, 0x3AC}, {0x38C, 0x3CC},
    {0x38E, 0x3CD}, {0x38F, 0x3CE}, {0x3C2, 0x3C3},   {0x3D0, 0x3B2}, {0x3D1, 0x3B8},
    {0x3D5, 0x3C6}, {0x3D6, 0x3C0}, {0x3F0, 0x3BA},   {0x3F1, 0x3C1}, {0x3F4, 0x3B8},
    {0x3F5, 0x3B5}, {0x4C0, 0x4CF}, {0x1E9B, 0x1E61}, {0x1E9E, 0xDF},
};

// Runs of upper/lower pairs: Latin Extended-A and -B, Greek and Coptic, Cyrillic, Latin
// Extended Additional.
constexpr std::pair<char32_t, char32_t> kPairRuns[] = {
    {0x100, 0x12F}, {0x132, 0x137}, {0x139, 0x148},   {0x14A, 0x177},
    {0x179, 0x17E}, {0x1CD, 0x1DC}, {0x1DE, 0x1EF},   {0x1F8, 0x21F},
    {0x222, 0x233}, {0x3D8, 0x3EF}, {0x460, 0x481},   {0x48A, 0x4BF},
    {0x4C1, 0x4CE}, {0x4D0, 0x52F}, {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};
}  // namespace

char32_t Utf8::FoldCase(char32_t c) {
    if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 0x20 : c;
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    // The two ranges leave out 0x3A2, an unassigned code point.
    if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 0x20;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    // These capitals lie 0x50 below their lower case, the next 32 only 0x20: 0x401 folds to 0x451,
    // 0x410 to 0x430.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    for (const Folding& folding : kSingleFoldings) {
        if (folding.from == c) return folding.to;
    }
    for (const auto& [first, last] : kPairRuns) {
        if (UpperOfPair(c, first, last)) return c + 1;
    }
    return c;
}

bool Utf8::ContainsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.empty()) return false;
    // Searching code points rather than bytes lets letters match even when their folded form has
    // another UTF-8 length, as with 0x130 and 0x69.
    std::u32string folded = Decode(text);
    std::u32string wanted = Decode(part);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), FoldCase);
    return folded.find(wanted) != std::u32string::npos;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    // Each code point takes at least one byte, so this is room enough for the result.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        // A byte that cannot start a sequence, or a sequence cut off by the end of the text, costs
        // one byte and one replacement.
        if (length == 0 || i + length > text.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For 0xC3 0xA9 the length is 2 and the mask
        // 0x1F, giving 3; the next byte makes it (3 << 6) | 0x29 = 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte)) {
                valid = false;
                break;
            }
            code = (code << 6) | (byte & 0x3F);
        }
        // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh:
        // 0xC3 0x41 gives U+FFFD and then "A".
        if (!valid) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

void Utf8::Append(std::string& text, char32_t code) {
    // The limits are what 7, 11 and 16 payload bits can hold; each continuation byte carries six
    // of them.
    if (code < 0x80) {
        text.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (code >> 6)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (code >> 12)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (code >> 18)));
        text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::size_t Utf8::Length(std::string_view text) {
    return Decode(text).size();
}

bool Utf8::PopBack(std::string& text) {
    if (text.empty()) return false;
    std::size_t start = text.size() - 1;
    // Step back over continuation bytes, but never past a whole sequence.
    while (start > 0 && text.size() - start < 4 &&
           IsContinuation(static_cast<unsigned char>(text[start])))
        --start;
    const int length = SequenceLength(static_cast<unsigned char>(text[start]));
    // When the lead byte does not announce exactly the bytes found, the tail is malformed and only
    // its last byte goes: "A" followed by a stray 0x80 keeps the "A".
    if (length != static_cast<int>(text.size() - start)) start = text.size() - 1;
    text.erase(start);
    return true;
}

}  // namespace quill::platform
