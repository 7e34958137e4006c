// The geometry of the engine's unit primitives, as MeshRenderer::SizeOf gives their sizes.
// Triangles are clockwise seen from the side their normals face, the engine's front side.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/backend/desktop/SceneVertex.h"
#include "platform/render/MeshRenderer.h"

namespace quill::platform {

class PrimitiveMesh {
public:
    std::vector<SceneVertex> vertices;
    std::vector<std::uint32_t> indices;

    static PrimitiveMesh Build(PrimitiveType type);

private:
    void Cube();
    void Sphere();
    void Plane();
    void Quad();
    void Cylinder();
    void Capsule();
    // A ring about the Y axis, its seam twice for the texture coordinates; the normal is given
    // in the profile plane (away from the axis, up).
    void Ring(float y, float radius, Vector2 profileNormal, float v);
    void StitchRings(std::uint32_t first, int rings);
    void Cap(float y, float radius, float normalY);
    std::uint32_t Add(Vector3 position, Vector3 normal, Vector2 uv);
    // Adds the triangle clockwise as seen from the side its vertices' normals face.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
};

}  // namespace quill::platform
