// Space kept free inside a rect's edges: a layout group's padding.
#pragma once

namespace quill::platform {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

}  // namespace quill::platform
