// The render targets of the game's screen, at its resolution whatever the window's size: the
// screen's picture, a scene buffer for cameras with image effects, the depth they share, and a
// quarter-size buffer for ambient occlusion. The pictures are 8-bit BGRA, and the screen and
// scene pictures can also be bound without the depth, for what is drawn flat over the world:
// the software rasteriser has a fast path for such drawing that a depth buffer rules out.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/desktop/GlFunctions.h"

namespace quill::platform {

class FrameBuffers {
public:
    FrameBuffers() = default;
    ~FrameBuffers();
    FrameBuffers(const FrameBuffers&) = delete;
    FrameBuffers& operator=(const FrameBuffers&) = delete;

    // Makes the buffers `width` × `height` if they are not; false when the driver refuses.
    bool Ensure(int width, int height, std::string* error);
    void Release();

    GLuint screen() const { return screenFbo_; }
    GLuint screenFlat() const { return screenFlatFbo_; }
    GLuint screenColor() const { return screenColor_; }
    GLuint scene() const { return sceneFbo_; }
    GLuint sceneFlat() const { return sceneFlatFbo_; }
    GLuint sceneColor() const { return sceneColor_; }
    GLuint depth() const { return depth_; }
    GLuint occlusion() const { return occlusionFbo_; }
    GLuint occlusionTexture() const { return occlusionColor_; }
    static constexpr int kOcclusionScale = 4;
    int occlusionWidth() const { return (width_ + kOcclusionScale - 1) / kOcclusionScale; }
    int occlusionHeight() const { return (height_ + kOcclusionScale - 1) / kOcclusionScale; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The screen's pixels, RGBA, top row first.
    std::vector<std::uint8_t> ReadScreen() const;

private:
    GLuint screenFbo_ = 0, sceneFbo_ = 0, occlusionFbo_ = 0, screenFlatFbo_ = 0, sceneFlatFbo_ = 0;
    GLuint screenColor_ = 0, sceneColor_ = 0, depth_ = 0, occlusionColor_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace quill::platform
