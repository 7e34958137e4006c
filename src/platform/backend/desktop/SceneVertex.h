// One vertex of scene geometry as the forward renderer uploads it.
#pragma once

#include <cstdint>

#include "platform/math/Color32.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace quill::platform {

struct SceneVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    Color32 color{255, 255, 255, 255};
};

static_assert(sizeof(SceneVertex) == 36, "the vertex layout is uploaded as it is");

}  // namespace quill::platform
