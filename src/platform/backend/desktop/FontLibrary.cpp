/*
 * Finds the font files, opens them through SDL_ttf when a size is first needed, and keeps the
 * opened fonts in one map shared by the DejaVu faces and the fallbacks. Open settles the files,
 * measures the regular face and then sets the fallbacks. FontFor asks Font for the DejaVu face
 * first and turns to FallbackFont when a character needs another. The library owns the font
 * pointers: they are valid until Close, and those of fallbacks until the next UseFallbacks.
 */
#include "platform/backend/desktop/FontLibrary.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "platform/engine/Log.h"

namespace quill::platform {

namespace {
// The regular face is measured at this size and the results divided by it, giving proportions for
// one unit of font size.
constexpr int kReferencePixels = 64;
constexpr int kFallbackKey = 4;  // fonts_ keys from this face number up are fallbacks

// ASCII skips the glyph lookup, and a value above 0x10FFFF is no Unicode character, so no fallback
// is searched for it.
bool AlwaysDejaVu(char32_t c) {
    return c < 0x80 || c > 0x10FFFF;
}

// DejaVu draws a few emoji in outline; the colour face's are what a phone shows.
bool Emoji(char32_t c) {
    // Symbols below this range, such as U+2600, are not forced to the colour face: they keep
    // DejaVu's glyph when it has one.
    return c >= 0x1F000 && c <= 0x1FAFF;
}
}  // namespace

FontLibrary::~FontLibrary() {
    Close();
}

std::filesystem::path FontLibrary::InstalledFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

bool FontLibrary::Open(const std::optional<std::filesystem::path>& folder, std::string* error) {
    // Fonts cached from an earlier folder have the same keys as the new ones, so they must go
    // first.
    Close();
    std::filesystem::path where = InstalledFolder();
    if (folder) {
        where = *folder;
    } else if (const char* setting = std::getenv("QUILLMIRE_FONTS"); setting && *setting) {
        where = setting;
    }
    const auto in = [&](const char* name) { return where / name; };
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(in("DejaVuSans.ttf"), ignored)) {
        *error = fmt::format(
            "No font: DejaVuSans.ttf is not in {} (install the package fonts-dejavu-core, or "
            "name a folder that holds it with --fonts DIR or QUILLMIRE_FONTS)",
            where.string());
        return false;
    }
    // A face whose file is absent uses the fallback file, with the style SDL_ttf must then
    // imitate.
    const auto face = [&](const char* name, const char* fallback, int style) -> File {
        if (std::filesystem::is_regular_file(in(name), ignored)) return {in(name), 0};
        return {in(fallback), style};
    };
    files_[regular] = {in("DejaVuSans.ttf"), 0};
    files_[bold] = face("DejaVuSans-Bold.ttf", "DejaVuSans.ttf", TTF_STYLE_BOLD);
    files_[italic] = face("DejaVuSans-Oblique.ttf", "DejaVuSans.ttf", TTF_STYLE_ITALIC);
    // Builds on whatever bold became: with a bold file only, that file is slanted; with neither,
    // the regular file is both thickened and slanted.
    files_[boldItalic] =
        std::filesystem::is_regular_file(in("DejaVuSans-BoldOblique.ttf"), ignored)
            ? File{in("DejaVuSans-BoldOblique.ttf"), 0}
            : File{files_[bold].path, files_[bold].synthesizedStyle | TTF_STYLE_ITALIC};
    // Opening the regular face now makes an unreadable file fail here; the other three are first
    // opened when asked for, and Font may still give null for them.
    TTF_Font* reference = Font(regular, kReferencePixels);
    if (!reference) {
        *error = fmt::format("No font: {} cannot be opened ({})", files_[regular].path.string(),
                             TTF_GetError());
        Close();
        return false;
    }
    const float size = kReferencePixels;
    ascent_ = static_cast<float>(TTF_FontAscent(reference)) / size;
    height_ = static_cast<float>(TTF_FontHeight(reference)) / size;
    lineSkip_ = static_cast<float>(TTF_FontLineSkip(reference)) / size;
    UseFallbacks(InstalledFallbacks());
    return true;
}

// Must run while SDL_ttf is still initialised, since it closes fonts. Null entries are remembered
// failures and are skipped; clearing the paths makes isOpen false.
void FontLibrary::Close() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
    for (File& file : files_) file = {};
    fallbacks_.clear();
}

std::vector<FontLibrary::Fallback> FontLibrary::InstalledFallbacks() {
    return {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", false},
            {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", false},
            {"/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf", true}};
}

void FontLibrary::UseFallbacks(const std::vector<Fallback>& fallbacks) {
    // Fallback keys hold an index into the list being replaced, so their fonts would stand for the
    // wrong face afterwards. Dividing by 1024 gives the face number: 4160 gives 4, the first
    // fallback, while 0 to 3 are DejaVu faces and stay.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (it->first / 1024 < kFallbackKey) {
            ++it;
            continue;
        }
        if (it->second) TTF_CloseFont(it->second);
        it = fonts_.erase(it);
    }
    fallbacks_.clear();
    std::string missing;
    std::error_code ignored;
    for (const Fallback& fallback : fallbacks) {
        if (std::filesystem::is_regular_file(fallback.path, ignored)) {
            fallbacks_.push_back({fallback.path, fallback.colour});
        } else {
            missing += (missing.empty() ? "" : ", ") + fallback.path.string();
        }
    }
    // The CJK face of fonts-noto-cjk is optional when the smaller Droid face covers it.
    if (missing.empty() || (fallbacks_.size() + 1 == fallbacks.size() &&
                            missing.find("NotoSansCJK") != std::string::npos))
        return;
    // One missing face passes silently only if it is NotoSansCJK; when two are missing, both are
    // named.
    Log::Info(
        "Fonts: no fallback face {} (install fonts-droid-fallback and fonts-noto-color-emoji); "
        "characters DejaVu lacks show as boxes",
        missing);
}

TTF_Font* FontLibrary::FallbackFont(int index, int pixels) {
    FallbackFace& face = fallbacks_[static_cast<std::size_t>(index)];
    const auto open = [&](int size) {
        const int key = (kFallbackKey + index) * 1024 + size;
        auto it = fonts_.find(key);
        if (it != fonts_.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(face.path.c_str(), size);
        if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        // A failed open is stored as null too, so it is not tried again for every character.
        fonts_.emplace(key, font);
        return font;
    };
    // Measured on first use and then kept. If one of the two sizes fails to open, the face counts
    // as scalable.
    if (face.fixedHeight < 0) {
        // A bitmap-only face gives the same strike whatever size it is opened at.
        TTF_Font* small = open(16);
        TTF_Font* large = open(64);
        if (!small || !large) {
            face.fixedHeight = 0;
        } else {
            face.fixedHeight =
                TTF_FontHeight(small) == TTF_FontHeight(large) ? TTF_FontHeight(large) : 0;
        }
    }
    // A fixed face is opened at 64 for all requests, so they share one font and FontFor scales the
    // result.
    return open(face.fixedHeight > 0 ? 64 : pixels);
}

FontLibrary::Pick FontLibrary::FontFor(Face face, int pixels, char32_t character) {
    // Clamped here as well as in Font, because the scale below must use the size the font was
    // really opened at.
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    Pick pick{Font(face, pixels), 1.0f, false, -1};
    if (!pick.font || AlwaysDejaVu(character)) return pick;
    const bool emoji = Emoji(character);
    // An emoji passes this by even if DejaVu has it, and the loop then accepts only colour faces
    // for it.
    if (!emoji && TTF_GlyphIsProvided32(pick.font, static_cast<Uint32>(character))) return pick;
    for (int i = 0; i < fallbackCount(); ++i) {
        if (emoji && !fallbacks_[static_cast<std::size_t>(i)].colour) continue;
        TTF_Font* font = FallbackFont(i, pixels);
        if (!font || !TTF_GlyphIsProvided32(font, static_cast<Uint32>(character))) continue;
        const FallbackFace& fallback = fallbacks_[static_cast<std::size_t>(i)];
        // Brings the fixed height to the height DejaVu has at this size: with height_ 1.2, 32
        // pixels and a strike 128 high, the factor is 1.2 * 32 / 128 = 0.3.
        const float scale = fallback.fixedHeight > 0 ? height_ * static_cast<float>(pixels) /
                                                           static_cast<float>(fallback.fixedHeight)
                                                     : 1.0f;
        return {font, scale, fallback.colour, i};
    }
    // No fallback has the character, so DejaVu draws it: an emoji in outline if it has that glyph,
    // otherwise the box for a missing one.
    return pick;
}

TTF_Font* FontLibrary::Font(Face face, int pixels) {
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    // Sizes end at 256, well below 1024, so faces never share a key: bold at 32 pixels is 1056.
    const int key = static_cast<int>(face) * 1024 + pixels;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const File& file = files_[face];
    TTF_Font* font = file.path.empty() ? nullptr : TTF_OpenFont(file.path.c_str(), pixels);
    if (font) {
        // The style is set on the opened font, so faces that share one file still need separate
        // entries.
        TTF_SetFontStyle(font, file.synthesizedStyle);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_.emplace(key, font);
    return font;
}

}  // namespace quill::platform
