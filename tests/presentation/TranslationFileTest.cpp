/*
 * Checks how a CSV text becomes one table of translations per language, and how escapes written in
 * a cell become UTF-8. Loading fills the given languages in place and reports faulty lines to the
 * log under the file name passed in. The escape cases call the conversion directly, without a
 * file.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "presentation/TranslationFile.h"

namespace quill {
namespace {

// Order matters: the first code is filled from the column after the key, the second from the one
// after that. The header is not consulted, as the first test shows with a header that names no
// language.
std::vector<TranslationData> Languages(std::initializer_list<const char*> codes) {
    std::vector<TranslationData> languages;
    for (const char* code : codes) languages.push_back({code, {}, {}});
    return languages;
}

bool Logged(const std::string& text) {
    for (auto& line : platform::Log::Lines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(TranslationFile, SkipsHeaderCommentsAndEmptyLinesAndReadsEachLanguageColumn) {
    auto languages = Languages({"EN", "DE"});
    TranslationFile::Load(
        "anything at all,x,y\n/ a comment,a,b\n\nui_nothing,Nothing found,Nichts "
        "gefunden\nmore,one,zwei",
        "t.csv", languages);
    EXPECT_EQ(languages[0].translationsTable.at("ui_nothing"), "Nothing found");
    EXPECT_EQ(languages[1].translationsTable.at("ui_nothing"), "Nichts gefunden");
    EXPECT_EQ(languages[1].translationsTable.at("more"), "zwei")
        << "a last line without a line feed";
    EXPECT_EQ(languages[0].translationsTable.size(), 2u);
    ASSERT_EQ(languages[0].translationRecords.size(), 2u);
    EXPECT_EQ(languages[0].translationRecords[0].id, "ui_nothing");
}

TEST(TranslationFile, ToleratesWindowsLineEndingsShortLinesAndDuplicateKeys) {
    platform::Log::SetEcho(false);
    // The log is shared between tests and searched as a whole, so it is cleared lest an earlier
    // line satisfy a check here.
    platform::Log::Clear();
    auto languages = Languages({"EN", "DE"});
    TranslationFile::Load(
        "key,EN,DE\r\nfirst,One,Eins\r\nshort,Only English\r\nfirst,Again,Nochmal\r\n", "t.csv",
        languages);
    EXPECT_EQ(languages[1].translationsTable.at("first"), "Eins")
        << "no carriage return at the end";
    EXPECT_EQ(languages[0].translationsTable.at("short"), "Only English");
    // A missing column leaves the key out of that language altogether; it does not store an empty
    // text.
    EXPECT_FALSE(languages[1].translationsTable.contains("short"));
    // Line numbers start at 1 with the header, so the short line is the third.
    EXPECT_TRUE(Logged("t.csv: line 3 has 2 columns, 2 languages need 3"));
    EXPECT_TRUE(Logged("t.csv: line 4: key first is already defined"));
    EXPECT_EQ(languages[0].translationsTable.at("first"), "One");
    platform::Log::SetEcho(true);
}

TEST(TranslationFile, ResolvesEscapeSequencesAndSurrogatePairs) {
    // A surrogate pair makes one character: D83D and DE00 give 10000 + 3D * 400 + 200 = 1F600 in
    // hex, four bytes of UTF-8. A half without its partner becomes the replacement character EF BF
    // BD, and whatever follows it is read afresh. Malformed escapes stay as written. \x takes two
    // digits, so \x41BC is A followed by BC. Some expected strings are split because C++ would
    // read a following hex digit into the escape.
    const std::pair<const char*, const char*> cases[] = {
        {"two\\nlines", "two\nlines"},
        {"a\\u002Cb", "a,b"},
        {"tab\\there", "tab\there"},
        {"back\\\\slash", "back\\slash"},
        {"\\x41BC", "ABC"},
        {"caf\\u00E9", "caf\xC3\xA9"},
        {"plain", "plain"},
        {"end\\", "end\\"},
        {"\\uZZZZ", "\\uZZZZ"},
        {"\\uD83D\\uDE00", "\xF0\x9F\x98\x80"},
        {"a\\ud83d\\ude00b",
         "a\xF0\x9F\x98\x80"
         "b"},
        {"\\uDBFF\\uDFFF", "\xF4\x8F\xBF\xBF"},
        {"\\uD800\\uDC00", "\xF0\x90\x80\x80"},
        {"\\uD83D", "\xEF\xBF\xBD"},
        {"\\uD83Dx",
         "\xEF\xBF\xBD"
         "x"},
        {"\\uD83D\\u0041",
         "\xEF\xBF\xBD"
         "A"},
        {"\\uD83D\\uD83D\\uDE00", "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        {"\\uDE00", "\xEF\xBF\xBD"},
        {"\\uDE00\\uD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\\uD83D\\uDE0", "\xEF\xBF\xBD\\uDE0"},
        {"\\u20AC", "\xE2\x82\xAC"},
    };
    for (auto& [written, shown] : cases)
        EXPECT_EQ(TranslationFile::Unescape(written), shown) << written;
}

}  // namespace
}  // namespace quill
