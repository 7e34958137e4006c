/*
 * Registers the sprite's fields for scene data and reports bounds that follow size alone, flat in
 * Z; the flips and the sprite path do not affect them.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(SpriteRenderer, Renderer) {
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size);
}

Bounds SpriteRenderer::localBounds() const {
    return Bounds(Vector3::zero, Vector3(size, 0.0f));
}

}  // namespace quill::platform
