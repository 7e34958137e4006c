#include "platform/render/MeshAsset.h"

#include <assimp/material.h>
#include <assimp/mesh.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/services/Content.h"

namespace quill::platform {

namespace {

struct CacheEntry {
    std::shared_ptr<const MeshAsset> mesh;
    std::string error;
};

// Keyed by the resolved file, so that a change of content folder cannot serve a stale mesh.
// Failures are kept too: a broken file is read once, however many objects name it.
std::map<std::string, CacheEntry, std::less<>>& cache() {
    static std::map<std::string, CacheEntry, std::less<>> meshes;
    return meshes;
}

[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { MeshAsset::ClearCache(); });
    return true;
}();

// Files are authored right-handed with counter-clockwise fronts (glTF's rule, OBJ's habit);
// the engine is left-handed with clockwise fronts. Node transforms are baked in and parts of
// one material merged, so a part is a material.
constexpr unsigned kImportFlags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices |
                                  aiProcess_PreTransformVertices | aiProcess_MakeLeftHanded |
                                  aiProcess_FlipWindingOrder | aiProcess_SortByPType |
                                  aiProcess_ValidateDataStructure;

Color PartColor(const aiMaterial* material) {
    aiColor4D color(1, 1, 1, 1);
    if (!material) return Color::white;
    if (material->Get(AI_MATKEY_BASE_COLOR, color) != AI_SUCCESS)
        material->Get(AI_MATKEY_COLOR_DIFFUSE, color);
    return Color(color.r, color.g, color.b, color.a);
}

// Normals for a file that has none, from the triangles as they face in the engine: each vertex
// takes the area-weighted mean of its triangles' normals. (The importer's own step would work
// from the file's winding, before it is turned, and point them inwards.)
void AddNormals(MeshAsset& mesh, const MeshAsset::Part& part) {
    const std::uint32_t end = part.firstIndex + part.indexCount;
    for (std::uint32_t t = part.firstIndex; t + 2 < end; t += 3) {
        const std::uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const Vector3 face = Vector3::Cross(mesh.positions[b] - mesh.positions[a],
                                            mesh.positions[c] - mesh.positions[a]);
        for (std::uint32_t v : {a, b, c}) mesh.normals[v] = mesh.normals[v] + face;
    }
    for (std::uint32_t t = part.firstIndex; t < end; ++t) {
        Vector3& n = mesh.normals[mesh.indices[t]];
        const float length = n.magnitude();
        if (length > 1e-12f && std::fabs(length - 1.0f) > 1e-6f) n = n / length;
        if (length <= 1e-12f) n = Vector3::up;
    }
}

void AddMesh(const aiScene& scene, const aiMesh& source, MeshAsset& mesh) {
    if (!(source.mPrimitiveTypes & aiPrimitiveType_TRIANGLE) || source.mNumVertices == 0) return;
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    for (unsigned i = 0; i < source.mNumVertices; ++i) {
        const aiVector3D& p = source.mVertices[i];
        mesh.positions.emplace_back(p.x, p.y, p.z);
        const aiVector3D n = source.mNormals ? source.mNormals[i] : aiVector3D();
        mesh.normals.emplace_back(n.x, n.y, n.z);
        const aiVector3D uv = source.mTextureCoords[0] ? source.mTextureCoords[0][i] : aiVector3D();
        mesh.uvs.emplace_back(uv.x, uv.y);
    }
    MeshAsset::Part part;
    const aiMaterial* material = source.mMaterialIndex < scene.mNumMaterials
                                     ? scene.mMaterials[source.mMaterialIndex]
                                     : nullptr;
    if (material) part.name = material->GetName().C_Str();
    part.color = PartColor(material);
    part.firstIndex = static_cast<std::uint32_t>(mesh.indices.size());
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        if (face.mNumIndices != 3) continue;
        for (unsigned k = 0; k < 3; ++k) mesh.indices.push_back(base + face.mIndices[k]);
    }
    part.indexCount = static_cast<std::uint32_t>(mesh.indices.size()) - part.firstIndex;
    if (!source.mNormals) AddNormals(mesh, part);
    if (part.indexCount > 0) mesh.parts.push_back(std::move(part));
}

std::shared_ptr<const MeshAsset> Read(const std::filesystem::path& file, std::string_view path,
                                      std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = std::filesystem::exists(file, ec) ? "not a file" : "no such file";
        return nullptr;
    }
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(file.string(), kImportFlags);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) {
        error = importer.GetErrorString();
        if (error.empty()) error = "not a mesh file";
        return nullptr;
    }
    auto mesh = std::make_shared<MeshAsset>();
    mesh->path = std::string(path);
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) AddMesh(*scene, *scene->mMeshes[i], *mesh);
    if (mesh->parts.empty()) {
        error = "holds no triangles";
        return nullptr;
    }
    Vector3 lo = mesh->positions.front(), hi = lo;
    for (const Vector3& p : mesh->positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    mesh->bounds.SetMinMax(lo, hi);
    return mesh;
}

}  // namespace

std::shared_ptr<const MeshAsset> MeshAsset::Load(std::string_view path, std::string& error) {
    const auto file = Content::Resolve(path);
    if (!file) {
        error = "outside the content folder";
        return nullptr;
    }
    const std::string key = file->string();
    if (auto found = cache().find(key); found != cache().end()) {
        error = found->second.error;
        return found->second.mesh;
    }
    CacheEntry entry;
    entry.mesh = Read(*file, path, entry.error);
    error = entry.error;
    cache().emplace(key, entry);
    return entry.mesh;
}

void MeshAsset::ClearCache() {
    cache().clear();
}

}  // namespace quill::platform
