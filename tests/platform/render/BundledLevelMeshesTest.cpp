// The furniture the bundled rooms name: every mesh file a level names loads, and no piece is
// given more material slots than its file has parts (a slot past the last part is a slip that
// dresses nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTestSupport.h"
#include "platform/services/Content.h"

namespace quill::platform::testing {

namespace {

class BundledLevelMeshes : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        previous_ = Content::Root();
        Content::SetRoot(Content::DefaultRoot());
    }
    void TearDown() override {
        Content::SetRoot(previous_);
        RenderTest::TearDown();
    }

private:
    std::filesystem::path previous_;
};

std::vector<std::string> LevelFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(Content::Root() / "levels")) {
        if (entry.path().extension() == ".json")
            files.push_back("levels/" + entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

TEST_F(BundledLevelMeshes, EveryMeshFileALevelNamesLoadsWithNoSlotPastItsParts) {
    int pieces = 0;
    for (const std::string& level : LevelFiles()) {
        SCOPED_TRACE(level);
        Log::Clear();
        Engine::ResetApp();
        scene = &Engine::NewScene();
        std::string error;
        // A level alone refers to the game around it; only its meshes are looked at here.
        ASSERT_TRUE(SceneLoader::Load(*scene, level, &error)) << error;
        for (const std::string& line : Log::Lines())
            EXPECT_EQ(line.find("meshes/"), std::string::npos) << line;
        for (MeshRenderer* renderer : scene->FindObjectsOfType<MeshRenderer>(true)) {
            if (!renderer->meshAsset()) continue;
            ++pieces;
            EXPECT_LE(renderer->sharedMaterials().size(), renderer->meshAsset()->parts.size())
                << Scene::PathOf(renderer->gameObject()) << " in " << renderer->meshAsset()->path;
        }
    }
    EXPECT_GT(pieces, 0) << "the rooms are furnished from mesh files";
}

}  // namespace quill::platform::testing
