// Text DejaVu has no glyphs for: Chinese and Japanese characters and emoji come from
// the fallback faces, in the text measure and in the picture; without those faces the text
// still draws, and the missing faces are said once.
#include <SDL_ttf.h>

#include "DesktopTestSupport.h"
#include "phone/AppMessenger.h"
#include "phone/PhoneOS.h"
#include "platform/backend/desktop/FontLibrary.h"
#include "platform/backend/desktop/TtfFontMetrics.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransformUtility.h"

namespace quill::platform::testing {
namespace {

// Gives each test a FontLibrary of its own, opened once the offscreen app has started. The glyph
// and measure tests ask that library directly, while the messenger test goes through the engine's
// scene and input and judges the pixels read back.
class FallbackFont : public OffscreenDesktop {
protected:
    void SetUp() override {
        OffscreenDesktop::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before the fonts are opened.
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(fonts.Open(std::nullopt, &error)) << error;
    }
    void TearDown() override {
        // Closed before the base stops the app, the reverse of SetUp. GoogleTest runs TearDown
        // after a failed SetUp too, so this can be reached without the library having been opened.
        fonts.Close();
        OffscreenDesktop::TearDown();
    }
    FontLibrary fonts;
};

TEST_F(FallbackFont, ACharacterDejaVuLacksIsDrawnWithTheFaceThatHasIt) {
    // The cases need at least two faces, one for the ideographs and kana and one for the emoji.
    ASSERT_GE(fonts.fallbackCount(), 2)
        << "install fonts-droid-fallback and fonts-noto-color-emoji";
    struct Case {
        char32_t character;
        const char* face;  // part of the face's file name; "" for DejaVu itself
        bool colour;
    };
    const Case cases[] = {{U'A', "", false},           {U'é', "", false},
                          {U'Ж', "", false},           {U'漢', "CJK|Droid", false},
                          {U'あ', "CJK|Droid", false}, {U'カ', "CJK|Droid", false},
                          {U'😀', "Emoji", true},       {U'🌹', "Emoji", true}};
    for (const Case& c : cases) {
        const FontLibrary::Pick pick = fonts.FontFor(FontLibrary::regular, 24, c.character);
        // Fatal, because the font is handed to SDL_ttf on the next line. The cast prints the code
        // point as a number: 漢 shows as 28450.
        ASSERT_TRUE(pick.font) << static_cast<std::uint32_t>(c.character);
        EXPECT_TRUE(TTF_GlyphIsProvided32(pick.font, c.character))
            << static_cast<std::uint32_t>(c.character);
        EXPECT_EQ(pick.colour, c.colour) << static_cast<std::uint32_t>(c.character);
        // A fallback of -1 means DejaVu itself was picked. The case ends here, since an empty name
        // would be found in any file name below.
        if (*c.face == 0) {
            EXPECT_EQ(pick.fallback, -1) << static_cast<std::uint32_t>(c.character);
            continue;
        }
        ASSERT_GE(pick.fallback, 0) << static_cast<std::uint32_t>(c.character);
        const std::string file = fonts.fallbackPath(pick.fallback).filename().string();
        const std::string face = c.face;
        bool named = false;
        // Tries each name between the bars; one match is enough. For "CJK|Droid" the first pass
        // takes 0 to 3, "CJK"; the second starts at 4, finds no further bar, so the end is clamped
        // to 9 and gives "Droid"; then from is 10 and the loop ends.
        for (std::size_t from = 0; from <= face.size();) {
            const std::size_t bar = std::min(face.find('|', from), face.size());
            named = named || file.find(face.substr(from, bar - from)) != std::string::npos;
            from = bar + 1;
        }
        EXPECT_TRUE(named) << file << " for " << static_cast<std::uint32_t>(c.character);
    }
}

TEST_F(FallbackFont, AnEmojiIsAsWideAsALineOfTextNotAsItsBitmap) {
    const TtfFontMetrics metrics(fonts);
    // At size 20 the bounds allow 0.7 to 1.5 times the size, so both a zero advance and one left
    // at the bitmap's own width fall outside.
    const float emoji = metrics.Advance(U'😀', 20.0f, false, false);
    const float ideograph = metrics.Advance(U'漢', 20.0f, false, false);
    EXPECT_GT(emoji, 14.0f);
    EXPECT_LT(emoji, 30.0f);
    EXPECT_GT(ideograph, 14.0f);
    EXPECT_LT(ideograph, 26.0f);
}

TEST_F(FallbackFont, MissingFacesAreOneLineAndTheirCharactersStayWithDejaVu) {
    // Drops what opening the fonts may have logged, so that the count below covers this call
    // alone.
    Log::Clear();
    // The new list replaces the faces found at opening: the count is 0 afterwards, and both
    // missing paths share one log line in the order given.
    fonts.UseFallbacks(
        {{"/nonexistent/FallbackOne.ttf", false}, {"/nonexistent/FallbackTwo.ttf", true}});
    const auto& lines = Log::Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("Fonts: no fallback face") != line.npos;
                            }),
              1);
    EXPECT_TRUE(Logged("/nonexistent/FallbackOne.ttf, /nonexistent/FallbackTwo.ttf"));
    EXPECT_EQ(fonts.fallbackCount(), 0);
    const FontLibrary::Pick pick = fonts.FontFor(FontLibrary::regular, 24, U'漢');
    // A character no face has still gets a font to draw with, not null.
    EXPECT_TRUE(pick.font);
    EXPECT_EQ(pick.fallback, -1);
}

// What a player types into the messenger: Chinese, Japanese and emoji, drawn
// offscreen and written as desktop-screenshots/messenger_typed_cjk_emoji.png.
TEST_F(FallbackFont, TypedCjkAndAnEmojiShowInTheMessengerInput) {
    std::string error;
    ASSERT_TRUE(Engine::LoadScene("game.json", &error)) << error;
    Frames(2);
    for (const char* screen : {"/UI/Canvas/StartScreen", "/UI/Canvas/LoadingScreen"}) {
        // Either screen may be absent from the scene, so a missing one is passed over.
        if (GameObject* object = Find(screen)) object->SetActive(false);
    }
    ASSERT_TRUE(PhoneOS::instance);
    PhoneOS::instance->RunApp("Messages");
    // Half a second of game time at the default step of 1/60.
    Frames(30);
    ASSERT_TRUE(AppMessenger::instance);
    AppMessenger::instance->ShowChat("tr");
    Frames(30);
    // As a dialog waiting for a typed answer opens the field.
    AppMessenger::instance->TogglePlayerInput(true);
    Frames(2);
    GameObject* field = Find("/Phone/Apps/Messages/chat_view/user_input/text");
    ASSERT_TRUE(field);
    auto* input = field->GetComponent<InputField>();
    ASSERT_TRUE(input);
    // AddText names no field, so the input has to be active before the text is sent.
    input->ActivateInputField();
    Frames(2);
    const std::string typed = "你好 漢字 かな 😀🌹";
    Input::AddText(typed);
    Frames(10);
    // Not fatal, so the picture is still written when the text differs.
    EXPECT_EQ(input->text, typed);
    const Shot shot = Capture("messenger_typed_cjk_emoji");
    const ScreenQuad quad =
        RectTransformUtility::ScreenQuadOf(RectTransform::Of(field->transform()));
    // Corners 0 and 2 are opposite, so their difference is the field's size.
    const Rect area(quad.Corner(0), quad.Corner(2) - quad.Corner(0));
    // Coloured pixels in the field: the emoji's, for the text itself is drawn in one grey.
    int coloured = 0;
    for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
        for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
            const Color c = shot.At(x, y);
            // The gap between the strongest and weakest channel: any grey gives 0, while a yellow
            // of 1.0, 0.8, 0.2 gives 0.8 and counts.
            const float spread = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
            coloured += spread > 0.35f;
        }
    }
    EXPECT_GT(coloured, 40) << "no emoji colours in the typed text";
}

}  // namespace
}  // namespace quill::platform::testing
