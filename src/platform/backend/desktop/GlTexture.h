// An OpenGL texture the renderer owns, filled from RGBA pixels. Rows go up the texture the way
// texture coordinates do: v = 0 is the picture's bottom row.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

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
    // A mipmapped texture read from a blend of its two nearest levels: surfaces seen at a
    // slant would otherwise show a seam where one level gives way to the next. Off, from the
    // nearer level alone, at half the texel reads.
    void SetTrilinear(bool on);
    // The sizes of the levels a mipmapped texture has, the full size first, each half the
    // last (rounded down, at least 1) down to 1 x 1.
    static std::vector<std::pair<int, int>> MipSizes(int width, int height);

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
    bool trilinear_ = false;
};

}  // namespace quill::platform
