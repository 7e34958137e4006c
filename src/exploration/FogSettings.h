// A whole fog look in one asset, so that scripting can store and swap it in one step.
#pragma once

#include "platform/math/Color.h"

namespace quill {

struct FogSettings {
    bool fog = true;
    platform::Color fogColor{1.0f, 1.0f, 1.0f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 100.0f;
};

}  // namespace quill
