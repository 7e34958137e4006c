// A display mode: size in pixels and refresh rate in hertz.
#pragma once

namespace quill::platform {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;

    bool operator==(const Resolution&) const = default;
};

}  // namespace quill::platform
