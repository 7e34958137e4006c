#include "platform/backend/desktop/FontLibrary.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace quill::platform {

namespace {
constexpr int kReferencePixels = 64;
}

FontLibrary::~FontLibrary() {
    Close();
}

std::filesystem::path FontLibrary::InstalledFolder() {
    return "/usr/share/fonts/truetype/dejavu";
}

bool FontLibrary::Open(const std::optional<std::filesystem::path>& folder, std::string* error) {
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
    const auto face = [&](const char* name, const char* fallback, int style) -> File {
        if (std::filesystem::is_regular_file(in(name), ignored)) return {in(name), 0};
        return {in(fallback), style};
    };
    files_[regular] = {in("DejaVuSans.ttf"), 0};
    files_[bold] = face("DejaVuSans-Bold.ttf", "DejaVuSans.ttf", TTF_STYLE_BOLD);
    files_[italic] = face("DejaVuSans-Oblique.ttf", "DejaVuSans.ttf", TTF_STYLE_ITALIC);
    files_[boldItalic] = std::filesystem::is_regular_file(in("DejaVuSans-BoldOblique.ttf"), ignored)
                             ? File{in("DejaVuSans-BoldOblique.ttf"), 0}
                             : File{files_[bold].path, files_[bold].synthesizedStyle | TTF_STYLE_ITALIC};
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
    return true;
}

void FontLibrary::Close() {
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    fonts_.clear();
    for (File& file : files_) file = {};
}

TTF_Font* FontLibrary::Font(Face face, int pixels) {
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    const int key = static_cast<int>(face) * 1024 + pixels;
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const File& file = files_[face];
    TTF_Font* font = file.path.empty() ? nullptr : TTF_OpenFont(file.path.c_str(), pixels);
    if (font) {
        TTF_SetFontStyle(font, file.synthesizedStyle);
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    }
    fonts_.emplace(key, font);
    return font;
}

}  // namespace quill::platform
