// An OpenGL texture the renderer owns, filled from RGBA pixels. Rows go up the texture the way
// texture coordinates do: v = 0 is the picture's bottom row.
#pragma once

#include <cstdint>

#include "platform/backend/desktop/GlFunctions.h"

namespace quill::platform {

class GlTexture {
public:
    struct Options {
        bool mipmaps = true;
        bool repeat = true;
        bool smooth = true;
    };

    GlTexture() = default;
    ~GlTexture();
    GlTexture(GlTexture&& other) noexcept;
    GlTexture& operator=(GlTexture&& other) noexcept;
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    // `rgba` is width × height × 4 bytes, top row first as pictures are stored; null leaves
    // the texture's contents undefined (a render target).
    void Upload(const std::uint8_t* rgba, int width, int height, const Options& options);
    // Pixels of the same size as the last upload, replacing them.
    void Update(const std::uint8_t* rgba);

    GLuint id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    explicit operator bool() const { return id_ != 0; }

private:
    void Release();

    GLuint id_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool mipmaps_ = false;
};

}  // namespace quill::platform
