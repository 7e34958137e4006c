/*
 * Parses the comma-separated translation file into one table per language and resolves backslash
 * escapes in its texts. Load cuts the text into lines and columns with Split and stores the values
 * raw; Unescape is a separate step that callers apply to a value afterwards. Because of that
 * order, an escape can stand for a character that would otherwise cut a line or column. The caller
 * supplies the languages, and their order decides which column each one gets.
 */
#include "presentation/TranslationFile.h"

#include <charconv>

#include "platform/engine/Log.h"
#include "platform/ui/Utf8.h"

namespace quill {

using platform::Log;
using platform::Utf8;

namespace {

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so
// the result has at least one element. The parts are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Succeeds only if every character is a hex digit: "4G" stops at the G and fails, and so does an
// empty view.
bool ParseHex(std::string_view digits, unsigned& value) {
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    return result.ec == std::errc{} && result.ptr == digits.data() + digits.size();
}

// The Unicode replacement character, put in place of a surrogate that has no partner.
constexpr unsigned kReplacement = 0xFFFD;

bool IsHighSurrogate(unsigned code) {
    return code >= 0xD800 && code <= 0xDBFF;
}
bool IsLowSurrogate(unsigned code) {
    return code >= 0xDC00 && code <= 0xDFFF;
}

// The value of the \uHHHH that starts at `at`, if the text holds a whole one there.
bool ReadUnicodeEscape(std::string_view text, size_t at, unsigned& value) {
    // The length check comes first because the indexing after it relies on six characters being
    // there.
    return at + 6 <= text.size() && text[at] == '\\' && text[at + 1] == 'u' &&
           ParseHex(text.substr(at + 2, 4), value);
}

}  // namespace

std::string TranslationFile::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and stays as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char code = text[++i];
        unsigned value = 0;
        switch (code) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case 'e':
                out += '\x1B';
                break;
            case 'x':
            case 'u': {
                // \xHH or \uHHHH; an incomplete one stays as written.
                const size_t digits = code == 'x' ? 2 : 4;
                // Here i stands on the x or u, so the last digit is at i + digits and must lie
                // inside the text. On failure only the backslash and letter are written; the loop
                // then copies the characters after them as usual.
                if (i + digits >= text.size() || !ParseHex(text.substr(i + 1, digits), value)) {
                    out += '\\';
                    out += code;
                    break;
                }
                i += digits;
                // Characters beyond the first plane come as a \u pair of UTF-16 surrogates; a
                // surrogate without its partner encodes no character.
                unsigned low = 0;
                if (code == 'u' && IsHighSurrogate(value) && ReadUnicodeEscape(text, i + 1, low) &&
                    IsLowSurrogate(low)) {
                    // Each surrogate carries ten bits. For D83D and DE00 that is 0x10000 + (0x3D
                    // shifted left by ten, 0xF400) + 0x200 = 0x1F600.
                    value = 0x10000 + ((value - 0xD800) << 10) + (low - 0xDC00);
                    // Skips the second escape as a whole. When the pair does not match, it is not
                    // skipped, and the loop reads it on its own.
                    i += 6;
                } else if (code == 'u' && (IsHighSurrogate(value) || IsLowSurrogate(value))) {
                    value = kReplacement;
                }
                Utf8::Append(out, value);
                break;
            }
            default:
                // An unknown escape loses its backslash, which is also how a doubled backslash
                // becomes a single one.
                out += code;
                break;
        }
    }
    return out;
}

// Adds to the tables without clearing them. The first line is skipped unread, so the languages
// must already be in the order of the file's columns: with EN and DE, column 1 goes to EN and
// column 2 to DE.
void TranslationFile::Load(std::string_view text, const std::string& file,
                           std::vector<TranslationData>& languages) {
    const auto lines = Split(text, '\n');
    const size_t needed = languages.size() + 1;
    for (size_t number = 1; number < lines.size(); ++number) {
        std::string_view line = lines[number];
        // Files saved on Windows end their lines with a carriage return.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '/') continue;
        // There is no quoting, so a comma inside a text has to be written as an escape such as
        // \x2C.
        const auto columns = Split(line, ',');
        const std::string key(columns[0]);
        // A short line is logged but still used for the languages it reaches; columns beyond the
        // last language are ignored.
        if (columns.size() < needed) {
            Log::Info("{}: line {} has {} columns, {} languages need {}", file, number + 1,
                      columns.size(), languages.size(), needed);
        }
        for (size_t k = 0; k < languages.size() && k + 1 < columns.size(); ++k) {
            TranslationData& language = languages[k];
            // Checked per language: if an earlier short line gave the key only to the first
            // language, a later line can still fill in the others. The log entry is tied to the
            // first language so that a repeated line is reported once.
            if (language.translationsTable.contains(key)) {
                if (k == 0)
                    Log::Info("{}: line {}: key {} is already defined; the first one stays", file,
                              number + 1, key);
                continue;
            }
            const std::string value(columns[k + 1]);
            language.translationRecords.push_back({key, value});
            language.translationsTable.emplace(key, value);
        }
    }
}

}  // namespace quill
