// The furniture tools/make_meshes.py writes into content/meshes/: every file loads, every part
// has triangles, and every triangle faces where its normals point once the file's handedness is
// turned into the engine's, so that nothing in a room is drawn inside out or culled away.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/MeshAsset.h"
#include "platform/services/Content.h"

namespace quill::platform::testing {

namespace {

std::vector<std::string> BundledMeshFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Root() / "meshes"))
        if (entry.path().extension() == ".gltf")
            files.push_back("meshes/" + entry.path().filename().string());
    return files;
}

}  // namespace

TEST(BundledMeshes, EveryPartHasTrianglesThatFaceTheirNormals) {
    const std::vector<std::string> files = BundledMeshFiles();
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        std::string error;
        auto mesh = MeshAsset::Load(path, error);
        ASSERT_TRUE(mesh) << error;
        ASSERT_FALSE(mesh->parts.empty());
        for (const MeshAsset::Part& part : mesh->parts) {
            EXPECT_GT(part.indexCount, 0u) << part.name;
            EXPECT_EQ(part.indexCount % 3, 0u) << part.name;
        }
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
        int inverted = 0;
        for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const Vector3 a = mesh->positions[mesh->indices[t]];
            const Vector3 b = mesh->positions[mesh->indices[t + 1]];
            const Vector3 c = mesh->positions[mesh->indices[t + 2]];
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // A fan's closing sliver has no area and no side to face.
            if (face.magnitude() < 1e-9f) continue;
            const Vector3 n = mesh->normals[mesh->indices[t]] +
                              mesh->normals[mesh->indices[t + 1]] +
                              mesh->normals[mesh->indices[t + 2]];
            if (Vector3::Dot(face, n) <= 0.0f) ++inverted;
        }
        EXPECT_EQ(inverted, 0) << "triangles facing away from their normals";
    }
}

}  // namespace quill::platform::testing
