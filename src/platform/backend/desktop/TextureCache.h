// Pictures named by content paths (material textures, sprites, UI images) as textures, each
// read once. A picture that cannot be read is said once in the log and drawn as plain colour.
#pragma once

#include <map>
#include <string>

#include "platform/backend/desktop/GlTexture.h"

namespace quill::platform {

class TextureCache {
public:
    // Null for an empty path or a picture that cannot be read.
    const GlTexture* Get(const std::string& path);
    // As Get, for the textures of scene surfaces: sampled trilinear or not, as the quality
    // asks.
    const GlTexture* GetSurface(const std::string& path, bool trilinear);
    // As Get, for a path with a picture file's extension; null without a word for others.
    const GlTexture* GetPicture(const std::string& path);
    // The picture of an inline sprite of rich text: a content path as it is, or a bare name
    // for sprites/NAME.png.
    static std::string InlineSprite(const std::string& name);
    // A 1 × 1 white texture, for untextured drawing through the textured shaders.
    const GlTexture& White();
    void Clear();

private:
    std::map<std::string, GlTexture, std::less<>> textures_;
    GlTexture white_;
};

}  // namespace quill::platform
