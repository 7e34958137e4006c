// The game's typeface, DejaVu Sans, in its four faces and at the pixel sizes asked for. The
// folder is Debian's fonts-dejavu-core path unless a setting names another; an oblique face
// that is not installed is slanted from the upright one.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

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

    // Proportions of the regular face, per unit of font size.
    float ascent() const { return ascent_; }
    float height() const { return height_; }
    float lineSkip() const { return lineSkip_; }

private:
    struct File {
        std::filesystem::path path;
        int synthesizedStyle = 0;  // TTF_STYLE_* applied on top of the file's own face
    };
    File files_[4];
    std::map<int, TTF_Font*> fonts_;  // face * 1024 + pixels
    float ascent_ = 0.8f, height_ = 1.0f, lineSkip_ = 1.2f;
};

}  // namespace quill::platform
