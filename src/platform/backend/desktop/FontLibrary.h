// The game's typeface, DejaVu Sans, in its four faces and at the pixel sizes asked for. The
// folder is Debian's fonts-dejavu-core path unless a setting names another; an oblique face
// that is not installed is slanted from the upright one. Characters DejaVu has no glyph for
// (Chinese, Japanese, Korean, emoji) come from fallback faces, when they are installed.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace quill::platform {

class FontLibrary {
public:
    enum Face { regular = 0, bold = 1, italic = 2, boldItalic = 3 };
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 256;

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Debian's folder of the DejaVu fonts.
    static std::filesystem::path InstalledFolder();
    // In `folder`, else $QUILLMIRE_FONTS, else the installed folder. False with an error that
    // says what is missing and how to get it.
    bool Open(const std::optional<std::filesystem::path>& folder, std::string* error);
    void Close();
    bool isOpen() const { return !files_[regular].path.empty(); }

    static Face FaceOf(bool isBold, bool isItalic) {
        return static_cast<Face>((isBold ? bold : 0) | (isItalic ? italic : 0));
    }
    // Opened on first use; the size is clamped to [kMinPixels, kMaxPixels]. Null if the face
    // cannot be opened at all.
    TTF_Font* Font(Face face, int pixels);

    // A face tried, in order, for a character the DejaVu face lacks.
    struct Fallback {
        std::filesystem::path path;
        bool colour = false;  // a colour bitmap font (emoji): drawn in its own colours
    };
    // Debian's fonts-droid-fallback and fonts-noto-color-emoji (fonts-noto-cjk first when it
    // is there).
    static std::vector<Fallback> InstalledFallbacks();
    // Keeps the faces of `fallbacks` whose files exist; the missing ones are one log line.
    void UseFallbacks(const std::vector<Fallback>& fallbacks);
    // The face a character is drawn with, and the factor its bitmap and advance are scaled by
    // (a bitmap-only face comes in one size).
    struct Pick {
        TTF_Font* font = nullptr;
        float scale = 1.0f;
        bool colour = false;
        int fallback = -1;  // index among the faces kept by UseFallbacks; -1 for DejaVu
    };
    Pick FontFor(Face face, int pixels, char32_t character);
    int fallbackCount() const { return static_cast<int>(fallbacks_.size()); }
    const std::filesystem::path& fallbackPath(int index) const {
        return fallbacks_[static_cast<std::size_t>(index)].path;
    }

    // Proportions of the regular face, per unit of font size.
    float ascent() const { return ascent_; }
    float height() const { return height_; }
    float lineSkip() const { return lineSkip_; }

private:
    struct File {
        std::filesystem::path path;
        int synthesizedStyle = 0;  // TTF_STYLE_* applied on top of the file's own face
    };
    struct FallbackFace {
        std::filesystem::path path;
        bool colour = false;
        int fixedHeight = -1;  // -1 unknown, 0 scalable, else the one height it comes in
    };
    TTF_Font* FallbackFont(int index, int pixels);

    File files_[4];
    std::vector<FallbackFace> fallbacks_;
    std::map<int, TTF_Font*> fonts_;  // face * 1024 + pixels
    float ascent_ = 0.8f, height_ = 1.0f, lineSkip_ = 1.2f;
};

}  // namespace quill::platform
