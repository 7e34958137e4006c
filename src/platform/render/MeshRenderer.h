// Draws one of the engine's unit primitives with the renderer's materials.
#pragma once

#include "platform/render/Renderer.h"

namespace quill::platform {

// Local sizes: cube 1; sphere diameter 1; plane 10 x 10 in XZ; quad 1 x 1 in XY; cylinder and
// capsule 2 high along Y, diameter 1. All are centred on the object.
enum class PrimitiveType { cube, sphere, plane, quad, cylinder, capsule };

class MeshRenderer : public Renderer {
public:
    PrimitiveType mesh = PrimitiveType::cube;

    Bounds localBounds() const override;
    static Vector3 SizeOf(PrimitiveType mesh);
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::PrimitiveType, cube, sphere, plane, quad, cylinder, capsule);
