// The world around the focus area: a smaller picture of it stretched over the screen outside
// the area, multiplied by the area's colour, in one pass with no blending.
#pragma once

#include <string>

#include "platform/backend/desktop/FocusSplit.h"
#include "platform/backend/desktop/ShaderProgram.h"
#include "platform/math/Color.h"

namespace quill::platform {

class SurroundPass {
public:
    SurroundPass() = default;
    ~SurroundPass();
    SurroundPass(const SurroundPass&) = delete;
    SurroundPass& operator=(const SurroundPass&) = delete;

    bool Init(std::string* error);
    // Into the bound `width` × `height` framebuffer: `picture` everywhere but `hole`.
    void Draw(GLuint picture, int width, int height, const PixelRect& hole, Color tint);
    // Multiplies what the framebuffer holds outside `hole` by `tint`: the dimming, kept apart
    // when an image effect moves the picture, so that the phone's outline stays put.
    void Dim(int width, int height, const PixelRect& hole, Color tint);

private:
    void Strips(ShaderProgram& program, int width, int height, const PixelRect& hole, Color tint);

    ShaderProgram program_, dim_;
    GLuint vao_ = 0, vbo_ = 0;
};

}  // namespace quill::platform
