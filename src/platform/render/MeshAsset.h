// Geometry read from a mesh file under content/ (glTF 2.0 or OBJ): one vertex list and a part
// per material, in the engine's left-handed space. Loaded once per file and shared.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace quill::platform {

class MeshAsset {
public:
    struct Part {
        std::string name;  // the file's material name
        Color color = Color::white;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    std::string path;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;  // triangles, clockwise seen from their front
    std::vector<Part> parts;
    Bounds bounds;

    // The mesh at a content path, from the cache when it was read before; null with `error`
    // set when the file is missing, outside the content folder or not a mesh.
    static std::shared_ptr<const MeshAsset> Load(std::string_view path, std::string& error);
    static void ClearCache();
};

}  // namespace quill::platform
