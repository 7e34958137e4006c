#include "platform/render/MeshRenderer.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(MeshRenderer, Renderer) {
    type.Field("mesh", &MeshRenderer::mesh);
}

Vector3 MeshRenderer::SizeOf(PrimitiveType mesh) {
    switch (mesh) {
        case PrimitiveType::cube:
        case PrimitiveType::sphere:
            return {1, 1, 1};
        case PrimitiveType::plane:
            return {10, 0, 10};
        case PrimitiveType::quad:
            return {1, 1, 0};
        case PrimitiveType::cylinder:
        case PrimitiveType::capsule:
            return {1, 2, 1};
    }
    return {1, 1, 1};
}

Bounds MeshRenderer::localBounds() const {
    return Bounds(Vector3::zero, SizeOf(mesh));
}

}  // namespace quill::platform
