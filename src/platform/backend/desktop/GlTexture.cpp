/*
 * Owns one OpenGL texture name and moves pixels into it, turning the rows over on the way. Upload
 * creates the name on first use and sets storage, size and filters; Update and SetTrilinear then
 * rely on the size and mipmap flag it stored, and do nothing before it. Each of them leaves the
 * texture bound on the active unit. Moving hands the name over, so that a single object deletes
 * it.
 */
#include "platform/backend/desktop/GlTexture.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace quill::platform {

namespace {
// The rows bottom-up, as OpenGL takes them.
std::vector<std::uint8_t> Flipped(const std::uint8_t* rgba, int width, int height) {
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    // With a height of 3, source rows 0, 1, 2 land in rows 2, 1, 0.
    for (int y = 0; y < height; ++y)
        std::memcpy(flipped.data() + row * static_cast<std::size_t>(height - 1 - y),
                    rgba + row * static_cast<std::size_t>(y), row);
    return flipped;
}
}  // namespace

GlTexture::~GlTexture() {
    Release();
}

GlTexture::GlTexture(GlTexture&& other) noexcept {
    *this = std::move(other);
}

GlTexture& GlTexture::operator=(GlTexture&& other) noexcept {
    // Without this test, moving an object onto itself would delete the very texture it should
    // keep.
    if (this == &other) return *this;
    Release();
    // The source is left with name 0, so its destructor deletes nothing.
    id_ = std::exchange(other.id_, 0);
    width_ = other.width_;
    height_ = other.height_;
    mipmaps_ = other.mipmaps_;
    trilinear_ = other.trilinear_;
    return *this;
}

void GlTexture::Release() {
    if (id_ && gl::glDeleteTextures) gl::glDeleteTextures(1, &id_);
    id_ = 0;
}

void GlTexture::Upload(const std::uint8_t* rgba, int width, int height, const Options& options) {
    // A second Upload keeps the same name and replaces its storage, so an id handed out earlier
    // remains valid.
    if (!id_) gl::glGenTextures(1, &id_);
    width_ = width;
    height_ = height;
    mipmaps_ = options.mipmaps;
    // The filter set below is never trilinear, so the flag has to follow, or a later
    // SetTrilinear(true) would return early.
    trilinear_ = false;
    gl::glBindTexture(GL_TEXTURE_2D, id_);
    gl::glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<std::uint8_t> rows =
        rgba ? Flipped(rgba, width, height) : std::vector<std::uint8_t>();
    gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba ? rows.data() : nullptr);
    const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    const GLint magnify = options.smooth ? GL_LINEAR : GL_NEAREST;
    // From the nearer of two mipmap levels, not a blend of both: half the texel reads for the
    // software rasteriser, and UI pictures are seen at one size anyway.
    const GLint minify = !options.smooth   ? GL_NEAREST
                         : options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST
                                           : GL_LINEAR;
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    // Without pixels there is nothing to shrink; Update builds the levels once pixels arrive.
    if (options.mipmaps && rgba) gl::glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::Update(const std::uint8_t* rgba) {
    if (!id_ || !rgba) return;
    gl::glBindTexture(GL_TEXTURE_2D, id_);
    gl::glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<std::uint8_t> rows = Flipped(rgba, width_, height_);
    gl::glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE,
                        rows.data());
    // The smaller levels still hold the old picture until they are rebuilt from level 0.
    if (mipmaps_) gl::glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::SetTrilinear(bool on) {
    // A texture without mipmaps has no levels to blend, and an unchanged setting needs no bind.
    if (!id_ || !mipmaps_ || trilinear_ == on) return;
    trilinear_ = on;
    gl::glBindTexture(GL_TEXTURE_2D, id_);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        on ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}

std::vector<std::pair<int, int>> GlTexture::MipSizes(int width, int height) {
    std::vector<std::pair<int, int>> sizes;
    if (width < 1 || height < 1) return sizes;
    sizes.emplace_back(width, height);
    // The longer side sets the count, while the shorter one waits at 1: 8 x 2 gives 8 x 2, 4 x 1,
    // 2 x 1, 1 x 1.
    while (width > 1 || height > 1) {
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
        sizes.emplace_back(width, height);
    }
    return sizes;
}

}  // namespace quill::platform
