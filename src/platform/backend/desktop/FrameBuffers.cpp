/*
 * Allocates, resizes and frees the textures and framebuffer objects that pictures are drawn into,
 * and copies the screen's picture back to memory. Ensure drops the old set, makes the textures,
 * then wraps them in framebuffers, two of which reuse a colour texture without the depth. The size
 * is recorded last, so it stays 0 x 0 unless every framebuffer came out complete. Apart from
 * Release, the methods need loaded gl:: pointers and a current context.
 */
#include "platform/backend/desktop/FrameBuffers.h"

#include <fmt/format.h>

#include <cstring>

namespace quill::platform {

namespace {

GLuint ColorTexture(int width, int height) {
    GLuint texture = 0;
    gl::glGenTextures(1, &texture);
    gl::glBindTexture(GL_TEXTURE_2D, texture);
    // Unsized, so that the driver stores the BGRA order named here.
    gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     nullptr);
    // Storage exists for level 0 alone, and OpenGL's default minifying filter reads mipmaps, so
    // without this line the texture would be incomplete and could not be sampled.
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

FrameBuffers::~FrameBuffers() {
    Release();
}

void FrameBuffers::Release() {
    // The destructor can run when no OpenGL functions were ever loaded; the pointer is then null
    // and there is nothing to delete.
    if (!gl::glDeleteFramebuffers) return;
    for (GLuint* fbo : {&screenFbo_, &sceneFbo_, &occlusionFbo_, &screenFlatFbo_, &sceneFlatFbo_}) {
        if (*fbo) gl::glDeleteFramebuffers(1, fbo);
        *fbo = 0;
    }
    for (GLuint* texture : {&screenColor_, &sceneColor_, &depth_, &occlusionColor_}) {
        if (*texture) gl::glDeleteTextures(1, texture);
        *texture = 0;
    }
    width_ = height_ = 0;
}

bool FrameBuffers::Ensure(int width, int height, std::string* error) {
    // The size alone is not enough: a fresh object is 0 x 0, so the framebuffer's name also has to
    // exist.
    if (width == width_ && height == height_ && screenFbo_) return true;
    Release();
    screenColor_ = ColorTexture(width, height);
    sceneColor_ = ColorTexture(width, height);
    gl::glGenTextures(1, &depth_);
    gl::glBindTexture(GL_TEXTURE_2D, depth_);
    gl::glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rounded up, so a partly covered last column or row still gets a texel: 1920 gives 480 and
    // 1921 gives 481. occlusionWidth() uses the same formula but cannot be called here, as width_
    // is still 0.
    occlusionColor_ = ColorTexture((width + kOcclusionScale - 1) / kOcclusionScale,
                                   (height + kOcclusionScale - 1) / kOcclusionScale);
    const auto make = [&](GLuint& fbo, GLuint color, GLuint depth) {
        gl::glGenFramebuffers(1, &fbo);
        gl::glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (depth)
            gl::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
        return gl::glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    // Stops at the first incomplete framebuffer. Names not reached stay 0, which Release skips.
    const bool complete =
        make(screenFbo_, screenColor_, depth_) && make(sceneFbo_, sceneColor_, depth_) &&
        make(occlusionFbo_, occlusionColor_, 0) && make(screenFlatFbo_, screenColor_, 0) &&
        make(sceneFlatFbo_, sceneColor_, 0);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // Clears the partial set, so the next Ensure starts afresh. `error` is written without a
        // test and must not be null.
        Release();
        *error = fmt::format("the driver cannot render {} x {} pictures", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

std::vector<std::uint8_t> FrameBuffers::ReadScreen() const {
    const auto row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    if (bottomUp.empty()) return bottomUp;
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, screenFbo_);
    gl::glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows must be tightly packed to fit the vector; an alignment of 8 would pad rows of odd width
    // by four bytes.
    gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topDown(bottomUp.size());
    // OpenGL returns the bottom row first. With a height of 3, rows 0, 1, 2 are taken from rows 2,
    // 1, 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(topDown.data() + row * static_cast<std::size_t>(y),
                    bottomUp.data() + row * static_cast<std::size_t>(height_ - 1 - y), row);
    return topDown;
}

}  // namespace quill::platform
