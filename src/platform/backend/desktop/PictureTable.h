// What a RawImage's texture handle shows: a video player's current picture (the player's
// textureId), or a live picture bound to the handle, such as a device camera feed. Pictures
// are taken at most once a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/backend/desktop/GlTexture.h"

namespace quill::platform {

class TextureCache;

class PictureTable {
public:
    // Fills RGBA pixels, top row first, and their size; false when there is no picture now.
    using Source = std::function<bool(std::vector<std::uint8_t>& rgba, int& width, int& height)>;

    // Handles are the engine's instance ids, so bound handles should be ids of their owners.
    static void Bind(int handle, Source source);
    static void Unbind(int handle);

    explicit PictureTable(TextureCache& textures) : textures_(textures) {}
    // Null when the handle names nothing that has a picture this frame.
    const GlTexture* Find(int handle);
    void Clear() { pictures_.clear(); }

    // No decoder ships: a clip that is itself a picture shows as a still, any other clip as
    // tape noise that moves with the player's frame.
    static void VideoFrame(long frame, std::vector<std::uint8_t>& rgba, int& width, int& height);

private:
    struct Picture {
        GlTexture texture;
        int frame = -1;
        std::vector<std::uint8_t> pixels;
    };
    const GlTexture* Refresh(int handle, const Source& source);

    TextureCache& textures_;
    std::map<int, Picture> pictures_;
};

}  // namespace quill::platform
