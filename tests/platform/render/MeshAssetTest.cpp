/*
 * Loads mesh files from the test fixtures and follows them from MeshAsset::Load up to the
 * components that use them. The first tests look at the loaded data itself: parts, bounds,
 * normals, uvs, colours and the cache. The later ones go through SceneLoader, where a MeshRenderer
 * names a primitive or a file and a BoxCollider takes its size from the result. The fixture points
 * the content root at the test files, so the paths in the tests are relative to that folder.
 */
#include <gtest/gtest.h>

#include "platform/engine/SceneLoader.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/services/Content.h"

namespace quill::platform::testing {

namespace {

// The content root is static state shared by the whole process, so the fixture puts the previous
// one back; otherwise tests that run later would look for their files among the fixtures.
class MeshAssetTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Must be read before SetRoot overwrites it.
        previous_ = Content::Root();
        Content::SetRoot(QUILL_TEST_FIXTURES);
    }
    void TearDown() override {
        Content::SetRoot(previous_);
        RenderTest::TearDown();
    }

private:
    std::filesystem::path previous_;
};

}  // namespace

TEST_F(MeshAssetTest, ReadsPartsBoundsNormalsAndUvsOfGltfAndObj) {
    // The expected bounds are in engine space, after any turn of the file's axes.
    const struct {
        const char* path;
        std::vector<std::string> parts;
        Vector3 min, max;
    } cases[] = {
        // The tab sticks out of the file's front (+Z, right-handed): -Z in the engine.
        {"meshes/marked_box.gltf", {"body", "tab"}, {-0.5f, 0, -0.375f}, {0.5f, 0.5f, 0.125f}},
        // The OBJ has no normals of its own.
        {"meshes/crate.obj", {"wood", "lid"}, {-1, 0, -0.5f}, {1, 1, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        auto mesh = MeshAsset::Load(c.path, error);
        ASSERT_TRUE(mesh) << error;
        // An assertion and not an expectation, because the loop below indexes parts by the
        // expected count.
        ASSERT_EQ(mesh->parts.size(), c.parts.size());
        for (std::size_t i = 0; i < c.parts.size(); ++i) {
            EXPECT_EQ(mesh->parts[i].name, c.parts[i]);
            EXPECT_GT(mesh->parts[i].indexCount, 0u);
            // Three indices make a triangle, so a part with a remainder would shift the triangles
            // that follow it.
            EXPECT_EQ(mesh->parts[i].indexCount % 3, 0u);
        }
        EXPECT_TRUE(Near(mesh->bounds.min(), c.min));
        EXPECT_TRUE(Near(mesh->bounds.max(), c.max));
        // One index addresses positions, normals and uvs alike, so the arrays must be equally long
        // before the triangle loop reads them.
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
        ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
        // Every triangle faces where its normals point once the file's handedness is turned
        // into the engine's: a mirrored or inside-out mesh fails here.
        for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const Vector3 a = mesh->positions[mesh->indices[t]];
            const Vector3 b = mesh->positions[mesh->indices[t + 1]];
            const Vector3 n = mesh->normals[mesh->indices[t]];
            // The cross product of two edges is perpendicular to the triangle and its sign follows
            // the winding. A positive dot product means winding and normal agree; a triangle
            // without area gives zero and fails as well.
            const Vector3 face = Vector3::Cross(b - a, mesh->positions[mesh->indices[t + 2]] - a);
            EXPECT_NEAR(n.magnitude(), 1.0f, 1e-3f);
            EXPECT_GT(Vector3::Dot(face, n), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST_F(MeshAssetTest, PartsKeepTheirFileColoursAndTheCacheReadsAFileOnce) {
    std::string error;
    auto first = MeshAsset::Load("meshes/marked_box.gltf", error);
    // The extra "./" spells the same file differently. The comparison below is between pointers,
    // so the cache has to recognise the path and return the same mesh.
    auto again = MeshAsset::Load("meshes/./marked_box.gltf", error);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, again);
    // Parts come in the order of the file: index 0 is "body", index 1 is "tab".
    EXPECT_NEAR(first->parts[0].color.r, 0.8f, 1e-4f);
    EXPECT_NEAR(first->parts[1].color.b, 0.8f, 1e-4f);
}

TEST_F(MeshAssetTest, SceneNamesPrimitivesOrFilesAndAnUnreadableFileKeepsThePrimitive) {
    const struct {
        // Raw JSON pasted into the scene text below, which is why strings carry their own quotes
        // and the primitive number 4 does not.
        const char* mesh;
        bool loads;
        PrimitiveType primitive;
        const char* logged;  // part of the one line logged, or empty
    } cases[] = {
        {"\"sphere\"", false, PrimitiveType::sphere, ""},
        {"4", false, PrimitiveType::cylinder, ""},
        {"\"meshes/marked_box.gltf\"", true, PrimitiveType::cube, ""},
        {"\"meshes/crate.obj\"", true, PrimitiveType::cube, ""},
        {"\"meshes/missing.gltf\"", false, PrimitiveType::cube,
         "meshes/missing.gltf: no such file"},
        {"\"meshes/broken.gltf\"", false, PrimitiveType::cube, "meshes/broken.gltf"},
        {"\"meshes/notes.obj\"", false, PrimitiveType::cube, "meshes/notes.obj"},
        {"\"../CMakeLists.txt\"", false, PrimitiveType::cube, "outside the content folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        // Clearing the log per case lets the line count below speak for this case alone.
        Log::Clear();
        Engine::ResetApp();
        // The fixture's pointer has to follow the new scene, as the load and the lookup below go
        // through it.
        scene = &Engine::NewScene();
        const std::string text =
            std::string(R"({ "format": "quillmire-scene/1", "objects": [ { "name": "Room",
                "children": [ { "name": "Bed", "components": [ { "type": "MeshRenderer",
                "mesh": )") +
            c.mesh + " } ] } ] } ] }";
        std::string error;
        // A bad mesh is no load failure: the scene loads in every case, and the problem appears in
        // the log.
        ASSERT_TRUE(SceneLoader::LoadText(*scene, text, "ward.json", &error)) << error;
        auto* renderer = scene->Find("/Room/Bed")->GetComponent<MeshRenderer>();
        EXPECT_EQ(renderer->meshAsset() != nullptr, c.loads);
        EXPECT_EQ(renderer->mesh, c.primitive);
        if (!c.loads) {
            // Without a mesh asset the bounds come from the primitive, so a missing file leaves
            // the renderer with the size of a cube.
            EXPECT_TRUE(Near(renderer->localBounds().size(), MeshRenderer::SizeOf(c.primitive)));
        }
        if (*c.logged) {
            // The single line must name the mesh, the scene file and the object's path, so that a
            // broken reference can be found from the log alone.
            ASSERT_EQ(Log::Lines().size(), 1u);
            const std::string& line = Log::Lines().front();
            EXPECT_NE(line.find(c.logged), std::string::npos) << line;
            EXPECT_NE(line.find("ward.json"), std::string::npos) << line;
            EXPECT_NE(line.find("/Room/Bed"), std::string::npos) << line;
        } else {
            EXPECT_TRUE(Log::Lines().empty()) << Log::Lines().front();
        }
    }
}

TEST_F(MeshAssetTest, ABoxColliderTakesTheMeshBoundsWhicheverComesFirst) {
    // The collider is read before the renderer it fits.
    const char* text = R"({ "format": "quillmire-scene/1", "objects": [
        { "name": "Crate", "transform": { "position": [0, 0, 5], "scale": [2, 2, 2] }, "components": [
            { "type": "BoxCollider", "fitToMesh": true },
            { "type": "MeshRenderer", "mesh": "meshes/crate.obj" } ] } ] })";
    std::string error;
    ASSERT_TRUE(SceneLoader::LoadText(*scene, text, "store.json", &error)) << error;
    Frames(1);
    auto* box = scene->Find("/Crate")->GetComponent<BoxCollider>();
    // The crate runs from (-1, 0, -0.5) to (1, 1, 0.5), which gives centre (0, 0.5, 0) and size
    // (2, 1, 1). Both are in the object's own space: the scale of 2 is not in them, and it shows
    // up in the raycast below.
    EXPECT_TRUE(Near(box->center(), {0, 0.5f, 0}));
    EXPECT_TRUE(Near(box->size(), {2, 1, 1}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 5), Vector3::down, hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f) << "the crate's lid, one metre up, scaled twice";
}

}  // namespace quill::platform::testing
