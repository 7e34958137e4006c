/*
 * Checks how tagged text is split into styled runs, how typed text is escaped so that its tags
 * show literally, and how wide and high text measures. Parser results are compared through a
 * string form, so that a mismatch prints legibly. The measuring tests use the headless font model,
 * whose advances are simple enough to add up by hand. The last test swaps in other metrics, which
 * are shared by all texts, and then puts the default back.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/HeadlessFontMetrics.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace quill::platform::testing {
namespace {

// The builders below start from a run with default styling and can be nested: Italic(Bold("both"))
// is a run with both flags set.
TextRun Plain(std::string text) {
    TextRun run;
    run.text = std::move(text);
    return run;
}
TextRun Sprite(std::string name) {
    TextRun run;
    run.sprite = std::move(name);
    return run;
}
TextRun Bolded(TextRun run) {
    run.bold = true;
    return run;
}
TextRun Bold(std::string text) {
    return Bolded(Plain(std::move(text)));
}
TextRun Italic(TextRun run) {
    run.italic = true;
    return run;
}
TextRun Colored(TextRun run, Color color) {
    run.color = color;
    return run;
}
TextRun Sized(TextRun run, float size) {
    run.size = size;
    return run;
}

// Writes one bracket per run, for example "[both b i]", so run boundaries count in the comparison
// as well as styles. Colours appear only when set and sizes only above 0, as whole numbers.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        out += "[" + (run.isSprite() ? "sprite:" + run.sprite : run.text);
        if (run.bold) out += " b";
        if (run.italic) out += " i";
        if (run.color) out += " " + run.color->ToHtmlRGBA();
        if (run.size > 0) out += " size" + std::to_string(static_cast<int>(run.size));
        out += "]";
    }
    return out;
}

TEST(RichText, ParsesTagsIntoStyledRuns) {
    const Color yellow{1, 1, 0, 1};
    // Tags that are unknown, badly valued or closed without being opened stay in the text as
    // typed. Closing tags may cross: after </color> the bold still holds for "y". Nested bold is
    // counted, so the inner </b> does not end it, and neighbours with equal style join into one
    // run, "abc". A tag left open lasts to the end of the text.
    const std::pair<const char*, std::vector<TextRun>> cases[] = {
        {"plain", {Plain("plain")}},
        {"<b>bold</b> rest", {Bold("bold"), Plain(" rest")}},
        {"<b><i>both</i> b</b>", {Italic(Bold("both")), Bold(" b")}},
        {"<B>upper</B>", {Bold("upper")}},
        {"<color=yellow>y</color>n", {Colored(Plain("y"), yellow), Plain("n")}},
        {"<color=#00FF00>g</color>", {Colored(Plain("g"), {0, 1, 0, 1})}},
        {"<color=#FF000080>r</color>", {Colored(Plain("r"), {1, 0, 0, 128.0f / 255.0f})}},
        {"<color=\"red\">q</color>", {Colored(Plain("q"), {1, 0, 0, 1})}},
        {"<size=20>big</size>", {Sized(Plain("big"), 20)}},
        {"a<sprite name=star>b", {Plain("a"), Sprite("star"), Plain("b")}},
        {"<sprite name=\"star\">", {Sprite("star")}},
        {"<b><sprite name=x></b>", {Bolded(Sprite("x"))}},
        {"<color=red><b>x</color>y</b>", {Colored(Bold("x"), {1, 0, 0, 1}), Bold("y")}},
        {"<b>a<b>b</b>c</b>d", {Bold("abc"), Plain("d")}},
        {"<b>unclosed", {Bold("unclosed")}},
        {"<b>x</i></b>", {Bold("x</i>")}},
        {"<u>x</u>", {Plain("<u>x</u>")}},
        {"<color=nope>x</color>", {Plain("<color=nope>x</color>")}},
        {"<size=big>x</size>", {Plain("<size=big>x</size>")}},
        {"</b>x", {Plain("</b>x")}},
        {"<sprite name=>", {Plain("<sprite name=>")}},
        {"a < b > c", {Plain("a < b > c")}},
        {"1 <3 <b>2", {Plain("1 <3 "), Bold("2")}},
        {"<noparse><b>x</b></noparse>", {Plain("<b>x</b>")}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Describe(RichText::Parse(text)), Describe(expected)) << text;
    }
}

TEST(RichText, EscapedTypedTextShowsExactlyAsTyped) {
    // The list includes closing noparse tags in both letter cases, since those could end an escape
    // early and let what follows act as markup.
    const char* typed[] = {"plain",         "<b>hi</b>",  "<sprite name=x>",
                           "a <color=red>", "</noparse>", "a</NOPARSE>b<noparse>c",
                           "<<>>",          "<",          ""};
    for (const char* text : typed) {
        const auto runs = RichText::Parse(RichText::Escape(text));
        std::string shown;
        // Escaped text may come back as several runs, so the pieces are joined before comparing.
        for (const TextRun& run : runs) {
            EXPECT_FALSE(run.isSprite() || run.bold || run.italic || run.color) << text;
            shown += run.text;
        }
        EXPECT_EQ(shown, text);
    }
    EXPECT_EQ(RichText::Escape("no tags here"), "no tags here");
    // Sprites have no text of their own and vanish from the plain form along with the tags.
    EXPECT_EQ(RichText::PlainText("<b>a</b><sprite name=s>c"), "ac");
}

using TextMetrics = UiTest;

TEST_F(TextMetrics, PreferredWidthFollowsTheHeadlessFontModel) {
    Text* text = Make<Text>("Label");
    text->fontSize = 20;
    // At size 20 a character advances 10, a bold one 11 and a sprite 20. So "<b>ab</b>cd" is 22 +
    // 20 = 42, and a size 40 letter next to a normal one is 20 + 10 = 30. Of several lines the
    // widest counts, here "line two" with 8 characters. Accented letters count once despite their
    // two bytes.
    const std::pair<const char*, float> cases[] = {
        {"abcd", 40},
        {"<b>ab</b>cd", 42},
        {"a<sprite name=x>b", 40},
        {"<size=40>a</size>b", 30},
        {"wide\nline two", 80},
        {"", 0},
        {"\xC3\xA9t\xC3\xA9", 30},
    };
    for (const auto& [content, width] : cases) {
        text->text = content;
        EXPECT_NEAR(text->preferredWidth(), width, 1e-4f) << content;
    }
    text->richText = false;
    text->text = "<b>ab</b>";
    // With rich text off the tags are ordinary characters: 9 of them at 10 each.
    EXPECT_NEAR(text->preferredWidth(), 90.0f, 1e-4f);
}

TEST_F(TextMetrics, PreferredHeightBreaksLinesAtSpacesWithinTheWidth) {
    Text* text = Make<Text>("Label");
    text->fontSize = 20;
    text->text = "aaaa bbbb";
    // A width of 0 means no limit. One line is 1.2 times the font size, so 24.
    EXPECT_NEAR(text->PreferredHeight(0), 24.0f, 1e-4f);
    // The whole text is exactly 90 wide, and an exact fit does not break.
    EXPECT_NEAR(text->PreferredHeight(90), 24.0f, 1e-4f);
    EXPECT_NEAR(text->PreferredHeight(50), 48.0f, 1e-4f);
    const TextLayout layout = text->Layout(50);
    ASSERT_EQ(layout.lines().size(), 2u);
    // The space at the break counts for neither line; with it the first would be 50.
    EXPECT_NEAR(layout.lines()[0].width, 40.0f, 1e-4f);
    EXPECT_NEAR(layout.lines()[1].width, 40.0f, 1e-4f);
    // A word longer than the width breaks inside it.
    text->text = "abcdefgh";
    // Three characters fit in 35, so the word splits into abc, def and gh, three lines of 24.
    EXPECT_NEAR(text->PreferredHeight(35), 72.0f, 1e-4f);
    text->horizontalOverflow = Text::HorizontalWrapMode::overflow;
    EXPECT_NEAR(text->PreferredHeight(35), 24.0f, 1e-4f);
    text->text = "a\n<size=40>b</size>";
    // Each line takes its height from its own font size: 24 for the first and 48 for the second.
    EXPECT_NEAR(text->PreferredHeight(0), 24.0f + 48.0f, 1e-4f);
}

// Makes each character as wide as the font size, twice the headless model's plain advance, and
// inherits everything else.
class WideMetrics : public HeadlessFontMetrics {
public:
    float Advance(char32_t, float fontSize, bool, bool) const override { return fontSize; }
};

TEST_F(TextMetrics, ABackendCanSetItsOwnMetrics) {
    Text* text = Make<Text>("Label");
    text->fontSize = 10;
    text->text = "abc";
    FontMetrics::SetCurrent(std::make_shared<WideMetrics>());
    EXPECT_NEAR(text->preferredWidth(), 30.0f, 1e-4f);
    // Null brings back the headless metrics. Without this the wide ones would stay in force for
    // later tests. The same text then measures 3 * 5 = 15 again, so widths follow the current
    // metrics even when the text has not changed.
    FontMetrics::SetCurrent(nullptr);
    EXPECT_NEAR(text->preferredWidth(), 15.0f, 1e-4f);
}

}  // namespace
}  // namespace quill::platform::testing
