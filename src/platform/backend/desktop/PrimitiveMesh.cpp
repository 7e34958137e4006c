/*
 * Builds the vertices and indices of the primitive shapes in code. Build picks one shape method,
 * which lays down vertices through Add, directly or by way of Ring and Cap, and joins them through
 * Triangle. Round shapes are stacks of rings that StitchRings connects, so their rings must be
 * added one after another with nothing in between. Triangle settles the winding from the vertex
 * normals, which frees the shape methods from caring about corner order.
 */
#include "platform/backend/desktop/PrimitiveMesh.h"

#include <cmath>

namespace quill::platform {

namespace {
constexpr int kSegments = 32;
constexpr int kSphereStacks = 16;
constexpr float kPi = 3.14159265358979f;
}  // namespace

PrimitiveMesh PrimitiveMesh::Build(PrimitiveType type) {
    PrimitiveMesh mesh;
    switch (type) {
        case PrimitiveType::cube:
            mesh.Cube();
            break;
        case PrimitiveType::sphere:
            mesh.Sphere();
            break;
        case PrimitiveType::plane:
            mesh.Plane();
            break;
        case PrimitiveType::quad:
            mesh.Quad();
            break;
        case PrimitiveType::cylinder:
            mesh.Cylinder();
            break;
        case PrimitiveType::capsule:
            mesh.Capsule();
            break;
    }
    return mesh;
}

// Returns the new vertex's index, which Triangle takes. The normal is brought to unit length here,
// so callers may pass any length but zero.
std::uint32_t PrimitiveMesh::Add(Vector3 position, Vector3 normal, Vector2 uv) {
    SceneVertex vertex;
    vertex.position = position;
    vertex.normal = normal.normalized();
    vertex.uv = uv;
    vertices.push_back(vertex);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void PrimitiveMesh::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const SceneVertex& va = vertices[a];
    const SceneVertex& vb = vertices[b];
    const SceneVertex& vc = vertices[c];
    // The cross product's length is twice the triangle's area and its direction shows which way
    // the corners wind.
    const Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
    // Where a ring closes on a pole two corners meet: nothing to draw.
    if (face.sqrMagnitude() < 1e-12f) return;
    const Vector3 facing = va.normal + vb.normal + vc.normal;
    // Makes the winding agree with the normals. The cube's first face, normal (0,0,-1), has
    // corners 0, 1, 2 whose cross product is (0,0,1); the dot product is negative, so they are
    // stored as 0, 2, 1.
    if (Vector3::Dot(face, facing) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

// Each face has four vertices of its own, 24 in all, because a corner shared by three faces needs
// three different normals. The loop index goes round the face: (-,-), (+,-), (+,+), (-,+) along u
// and v.
void PrimitiveMesh::Cube() {
    struct Face {
        Vector3 normal, u, v;
    };
    const Face faces[] = {{{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
                          {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}};
    for (const Face& face : faces) {
        const Vector3 centre = face.normal * 0.5f;
        std::uint32_t corner[4];
        for (int i = 0; i < 4; ++i) {
            const float su = (i == 1 || i == 2) ? 0.5f : -0.5f;
            const float sv = i >= 2 ? 0.5f : -0.5f;
            corner[i] = Add(centre + face.u * su + face.v * sv, face.normal,
                            {su + 0.5f, sv + 0.5f});
        }
        Triangle(corner[0], corner[1], corner[2]);
        Triangle(corner[0], corner[2], corner[3]);
    }
}

void PrimitiveMesh::Plane() {
    const std::uint32_t a = Add({-5, 0, -5}, Vector3::up, {0, 0});
    const std::uint32_t b = Add({5, 0, -5}, Vector3::up, {1, 0});
    const std::uint32_t c = Add({5, 0, 5}, Vector3::up, {1, 1});
    const std::uint32_t d = Add({-5, 0, 5}, Vector3::up, {0, 1});
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void PrimitiveMesh::Quad() {
    const Vector3 facing = Vector3::back;
    const std::uint32_t a = Add({-0.5f, -0.5f, 0}, facing, {0, 0});
    const std::uint32_t b = Add({0.5f, -0.5f, 0}, facing, {1, 0});
    const std::uint32_t c = Add({0.5f, 0.5f, 0}, facing, {1, 1});
    const std::uint32_t d = Add({-0.5f, 0.5f, 0}, facing, {0, 1});
    Triangle(a, b, c);
    Triangle(a, c, d);
}

// Adds kSegments + 1 vertices, 33, the last in the first one's place but with u = 1; without it
// the final segment would run the texture backwards from 31/32 to 0. `profileNormal` is the
// outward and upward part of the normal, turned round the axis with each vertex.
void PrimitiveMesh::Ring(float y, float radius, Vector2 profileNormal, float v) {
    for (int j = 0; j <= kSegments; ++j) {
        const float u = static_cast<float>(j) / kSegments;
        const float c = std::cos(2.0f * kPi * u), s = std::sin(2.0f * kPi * u);
        Add({radius * c, y, radius * s}, {profileNormal.x * c, profileNormal.y, profileNormal.x * s},
            {u, v});
    }
}

// Expects `rings` rings of 33 vertices in a row from `first`. The first square of the first two
// rings becomes triangles 0, 33, 34 and 0, 34, 1, counted from `first`. Fewer than two rings give
// nothing.
void PrimitiveMesh::StitchRings(std::uint32_t first, int rings) {
    const auto stride = static_cast<std::uint32_t>(kSegments + 1);
    for (int r = 0; r + 1 < rings; ++r) {
        const std::uint32_t low = first + static_cast<std::uint32_t>(r) * stride;
        const std::uint32_t high = low + stride;
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kSegments); ++j) {
            Triangle(low + j, high + j, high + j + 1);
            Triangle(low + j, high + j + 1, low + j + 1);
        }
    }
}

// The rim gets its own vertices because its normals point along the axis, unlike those of the
// side. It needs no doubled seam vertex, as the texture lies flat over the disc; the remainder
// joins segment 31 back to vertex 0.
void PrimitiveMesh::Cap(float y, float radius, float normalY) {
    const std::uint32_t centre = Add({0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f});
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int j = 0; j < kSegments; ++j) {
        const float theta = 2.0f * kPi * static_cast<float>(j) / kSegments;
        const float c = std::cos(theta), s = std::sin(theta);
        Add({radius * c, y, radius * s}, {0, normalY, 0}, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < kSegments; ++j) {
        const std::uint32_t next = first + static_cast<std::uint32_t>((j + 1) % kSegments);
        Triangle(centre, first + static_cast<std::uint32_t>(j), next);
    }
}

void PrimitiveMesh::Sphere() {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i <= kSphereStacks; ++i) {
        // Runs from -90 to 90 degrees, pole to pole in 17 rings. The pole rings shrink to a point,
        // and Triangle drops the empty triangles they cause.
        const float phi = kPi * static_cast<float>(i) / kSphereStacks - kPi * 0.5f;
        const float c = std::cos(phi), s = std::sin(phi);
        Ring(0.5f * s, 0.5f * c, {c, s}, static_cast<float>(i) / kSphereStacks);
    }
    StitchRings(first, kSphereStacks + 1);
}

void PrimitiveMesh::Cylinder() {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    Ring(-1.0f, 0.5f, {1, 0}, 0.0f);
    Ring(1.0f, 0.5f, {1, 0}, 1.0f);
    // Stitched before the caps are added, though only the two rings' adjacency matters; the side
    // is 2 high with normals straight outward.
    StitchRings(first, 2);
    Cap(1.0f, 0.5f, 1.0f);
    Cap(-1.0f, 0.5f, -1.0f);
}

void PrimitiveMesh::Capsule() {
    // Two half spheres of radius 0.5 whose equators are 1 apart: 2 high in all.
    constexpr int half = kSphereStacks / 2;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    int rings = 0;
    for (int i = 0; i <= half; ++i, ++rings) {
        const float phi = kPi * 0.5f * static_cast<float>(i) / half - kPi * 0.5f;
        const float y = -0.5f + 0.5f * std::sin(phi);
        Ring(y, 0.5f * std::cos(phi), {std::cos(phi), std::sin(phi)}, (y + 1.0f) * 0.5f);
    }
    // The equator is added a second time, 1 higher, so stitching ring 8 to ring 9 forms the
    // straight side. Both equators have level normals, which keeps the shading smooth, and v is
    // 0.25 and 0.75 there because it follows the height. There are 18 rings in all.
    for (int i = 0; i <= half; ++i, ++rings) {
        const float phi = kPi * 0.5f * static_cast<float>(i) / half;
        const float y = 0.5f + 0.5f * std::sin(phi);
        Ring(y, 0.5f * std::cos(phi), {std::cos(phi), std::sin(phi)}, (y + 1.0f) * 0.5f);
    }
    StitchRings(first, rings);
}

}  // namespace quill::platform
