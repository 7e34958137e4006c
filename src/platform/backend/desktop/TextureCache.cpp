/*
 * Maps content paths to GL textures, loading a picture when its path is first asked for. An entry
 * is made before the file is read, and one left without an image stands for a failure, so neither
 * the disk nor the log is touched again for that path. Returned pointers refer into the map and
 * hold until Clear.
 */
#include "platform/backend/desktop/TextureCache.h"

#include <cctype>
#include <filesystem>

#include "platform/backend/desktop/PictureFile.h"
#include "platform/engine/Log.h"
#include "platform/services/Content.h"

namespace quill::platform {

const GlTexture* TextureCache::Get(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second ? &it->second : nullptr;
    // The map never moves its elements, so this reference and earlier returned pointers outlast
    // later insertions.
    GlTexture& texture = textures_[path];
    const auto file = Content::Resolve(path);
    if (!file) {
        Log::Info("Picture {}: outside the content folder; drawn as plain colour", path);
        return nullptr;
    }
    std::string error;
    const auto picture = PictureFile::Load(*file, &error);
    if (!picture) {
        Log::Info("Picture {}: cannot be read ({}); drawn as plain colour", path, error);
        return nullptr;
    }
    texture.Upload(picture->rgba.data(), picture->width, picture->height, {});
    return &texture;
}

const GlTexture* TextureCache::GetSurface(const std::string& path, bool trilinear) {
    if (!Get(path)) return nullptr;
    // Get has just succeeded, so the entry exists. The filtering belongs to the shared texture: it
    // changes for other users of the same path too, and the last call decides.
    GlTexture& texture = textures_.find(path)->second;
    texture.SetTrilinear(trilinear);
    return &texture;
}

const GlTexture* TextureCache::GetPicture(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    // Compared in lower case, so "A.PNG" counts; tolower is undefined for negative values, hence
    // the unsigned cast.
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* known : {".png", ".jpg", ".jpeg", ".bmp", ".tga", ".webp"}) {
        if (extension == known) return Get(path);
    }
    return nullptr;
}

std::string TextureCache::InlineSprite(const std::string& name) {
    // A dot marks a path: "star" becomes "sprites/star.png", while "icons/star.webp" stays as it
    // is.
    if (name.find('.') != std::string::npos) return name;
    return "sprites/" + name + ".png";
}

const GlTexture& TextureCache::White() {
    // Made on first use, and again on the first use after Clear.
    if (!white_) {
        const std::uint8_t pixel[4] = {255, 255, 255, 255};
        white_.Upload(pixel, 1, 1, {false, true, false});
    }
    return white_;
}

void TextureCache::Clear() {
    textures_.clear();
    white_ = GlTexture();
}

}  // namespace quill::platform
