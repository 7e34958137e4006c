/*
 * Checks what the game manager does to the player and camera when a level starts, is passed, or
 * the quality level changes. The shared world is loaded together with a puzzle hierarchy, and one
 * frame is run so that the manager can place the player before anything is checked.
 */
#include "ExplorationTestSupport.h"
#include "core/GameManager.h"
#include "platform/render/AmbientOcclusion.h"

namespace quill::testing {

using namespace platform;

using LevelPlacement = ExplorationTest;

namespace {
// The two starts differ in position, so a test can tell which was used. One's start is at height
// 0.3, below the player's own 1.6.
std::string Levels() {
    return R"({ "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [
        { "name": "Zero", "active": false },
        { "name": "One", "active": false, "components": [ { "type": "PuzzleManager" }, { "type": "Puzzle" } ],
          "children": [ { "name": "Player Start", "transform": { "position": [2, 0.3, -4], "rotation": [0, 120, 0] } } ] },
        { "name": "Two", "active": false, "components": [ { "type": "PuzzleManager" }, { "type": "Puzzle" } ],
          "children": [ { "name": "Player Start", "transform": { "position": [9, 0, 9] } } ] } ] } ] })";
}
}  // namespace

TEST_F(LevelPlacement, ThePlayerStandsAtTheStartAtItsOwnHeight) {
    Load(World(Levels()));
    Frames(1);
    EXPECT_EQ(GameManager::instance->player.get(), player());
    Transform* body = Find("/Player")->transform();
    // x and z come from the start of level One; y remains 1.6 instead of becoming 0.3.
    EXPECT_TRUE(body->position() == Vector3(2, 1.6f, -4));
    EXPECT_NEAR(body->eulerAngles().y, 120.0f, 1e-3f);
    EXPECT_NEAR(player()->lookRotation.y, 120.0f, 1e-3f);
    // Later frames turn the body by the look angles, so placement has to set those too or the turn
    // would not last.
    Frames(2);
    EXPECT_NEAR(body->eulerAngles().y, 120.0f, 1e-3f) << "the look keeps the start's turn";
}

TEST_F(LevelPlacement, PassingALevelLeavesThePlayerWhereItIs) {
    Load(World(Levels()));
    Frames(1);
    GameManager::instance->NextLevel();
    // Still at One's start; Two's would be (9, 0, 9).
    EXPECT_TRUE(Find("/Player")->transform()->position() == Vector3(2, 1.6f, -4));
}

TEST_F(LevelPlacement, TheQualityLevelSwitchesAmbientOcclusion) {
    Load(World(Levels()));
    Frames(1);
    auto* occlusion = Find("/Camera Rig/Main Camera")->GetComponent<AmbientOcclusion>();
    // Going back to 0 after 2 proves that the effect is switched off again, and 5 stands for a
    // level outside the known ones.
    const std::pair<int, bool> levels[] = {
        {0, false}, {1, true}, {2, true}, {0, false}, {5, false}};
    for (auto& [level, enabled] : levels) {
        GameManager::instance->ChangeQualityLevel(level);
        EXPECT_EQ(occlusion->enabled(), enabled) << level;
    }
}

}  // namespace quill::testing
