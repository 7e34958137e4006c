/*
 * Plays the sliding-block puzzle in a small scene built as text, with a simulated pointer in place
 * of a hand. A drag starts at a block's world position turned into screen pixels, moves over
 * several frames and may end with the button still down. The tests then read block positions,
 * colours, recorded sounds and the events heard by a listener object. The last test leaves the
 * puzzle aside and checks the app around it, which shows or hides its world on the phone's events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "phone/PhoneOS.h"
#include "phone/apps/AppBlocks.h"
#include "phone/apps/BlocksGame.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Recorder.h"

namespace quill::testing {
namespace {

using namespace platform;

// A camera 108 pixels to the unit on a 1920 x 1080 screen; a wall from y -1 to 5 at x 2.5 to
// 3.5; the target below it, free to leave on the right.
std::string BlocksScene() {
    // Builds one block as JSON. The red colour is what a released block must return to, and
    // passing false for body leaves out the Rigidbody2D, as for block_loose.
    const auto block = [](const char* name, float x, float y, bool body = true) {
        return std::string(R"({ "name": ")") + name + R"(", "transform": { "position": [)" +
               std::to_string(x) + ", " + std::to_string(y) + R"(, 0] },
          "components": [ { "type": "BoxCollider2D" }, { "type": "SpriteRenderer", "color": [1, 0, 0, 1] })" +
               (body ? R"(, { "type": "Rigidbody2D" })" : "") + " ] }";
    };
    return R"(
    { "name": "Listener", "components": [ { "type": "Listener" } ] },
    { "name": "BlocksCamera", "transform": { "position": [0, 0, -10] },
      "components": [ { "type": "Camera", "orthographic": true, "orthographicSize": 5 } ] },
    { "name": "Blocks", "components": [ { "type": "AudioSource" },
        { "type": "BlocksGame", "camera": { "ref": "/BlocksCamera", "component": "Camera" },
          "targetBlock": { "ref": "target_block_horizontal" }, "tapSound": "audio/pickup.wav",
          "releaseSound": "audio/putdown.wav",
          "successEvent": [ { "target": { "ref": "/Listener" }, "component": "Listener", "method": "Hear" } ] } ],
      "children": [
        { "name": "help_arrow" },
        { "name": "wall", "transform": { "position": [3, 2, 0] }, "components": [ { "type": "BoxCollider2D", "size": [1, 6] } ] },
        )" +
           block("block_horizontal", 0, 0) + ",\n" + block("block_vertical", -3, 0) + ",\n" +
           block("block", 0, 3) + ",\n" + block("stone", -3, 3) + ",\n" +
           block("block_loose", -6, 3, false) + ",\n" + block("target_block_horizontal", 0, -3) +
           " ] }";
}

class BlocksTest : public GameTest {
protected:
    // Can be called again in the middle of a test to get a fresh scene; the drag cases rely on
    // that.
    void SetUp() override {
        GameTest::SetUp();
        Load(BlocksScene());
        Frames(1);
        game = Find("/Blocks")->GetComponent<BlocksGame>();
        camera = Find("/BlocksCamera")->GetComponent<Camera>();
        // Cleared after loading, so that sounds and events are counted from the test's own first
        // action.
        Recorder::Clear();
        Heard().clear();
    }
    Vector2 ScreenOf(Vector2 world) const {
        const Vector3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {p.x, p.y};
    }
    // Pressed over a world point, moved by `pixels` in `steps` frames, let go.
    void Drag(Vector2 world, Vector2 pixels, int steps = 4, bool release = true) {
        // Taken once at the press. The pointer positions are computed from it, so they do not
        // depend on how far the block has really moved.
        const Vector2 from = ScreenOf(world);
        Input::SetPointer(from);
        Input::SetButton(0, true);
        // The press gets a frame of its own, so the block is grabbed at the starting point before
        // the pointer moves.
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // The fraction reaches exactly 1 in the last step. With 400 pixels in 8 steps the
            // pointer moves 50 pixels a frame.
            Input::SetPointer(from + pixels * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
        // Leaves the button down; a test that asks for this has to release it itself.
        if (!release) return;
        Input::SetButton(0, false);
        Frames(2);
    }
    Vector2 At(const std::string& name) const {
        const Vector3 p = Engine::scene()->Find("/Blocks/" + name)->transform()->position();
        return {p.x, p.y};
    }
    Color ColourOf(const std::string& name) const {
        return Engine::scene()->Find("/Blocks/" + name)->GetComponent<SpriteRenderer>()->color;
    }
    // Both belong to the loaded scene and are looked up again by each SetUp.
    BlocksGame* game = nullptr;
    Camera* camera = nullptr;
};

// The word "block" in the name makes a block, and the axis words limit its movement: horizontal
// wins if both are present, and none means both axes. BlockMove does not ask whether the name is a
// block, as "stone" still gets {1, 1}, so IsBlock has to be asked separately. A hundred pixels
// give one unit, although the camera shows 108 pixels to the unit.
TEST(BlocksNames, NamesGiveTheAxesAndAHundredPixelsAUnit) {
    struct Case {
        const char* name;
        bool block;
        Vector2 move;
    };
    const Case cases[] = {
        {"block_horizontal", true, {1, 0}},
        {"block_vertical", true, {0, 1}},
        {"block", true, {1, 1}},
        {"vertical_horizontal_block", true, {1, 0}},
        {"target_block_horizontal", true, {1, 0}},
        {"stone", false, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BlocksGame::IsBlock(c.name), c.block) << c.name;
        const Vector2 move = BlocksGame::BlockMove(c.name, {100, 100});
        EXPECT_NEAR(move.x, c.move.x, 1e-5f) << c.name;
        EXPECT_NEAR(move.y, c.move.y, 1e-5f) << c.name;
    }
}

TEST_F(BlocksTest, DragsMoveBlocksAlongTheirAxesUntilSomethingStopsThem) {
    struct Case {
        const char* what;
        const char* name;
        Vector2 pixels;
        Vector2 expected;
    };
    // The wall's left face is at x 2.5 and a block reaches 0.5 from its centre, so 400 pixels,
    // which would be 4 units, end at x 2. In the sliding case just the blocked axis stops: y still
    // goes from 3 to 4.
    const Case cases[] = {
        {"sideways only", "block_horizontal", {100, 100}, {1, 0}},
        {"up and down only", "block_vertical", {100, 100}, {-3, 1}},
        {"both ways", "block", {100, 100}, {1, 4}},
        {"stopped by the wall", "block_horizontal", {400, 0}, {2, 0}},
        {"sliding along the wall", "block", {400, 100}, {2, 4}},
        {"not a block", "stone", {100, 100}, {-3, 3}},
        {"a block without a body", "block_loose", {100, 100}, {-6, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loads the scene anew, since a block moved by one case would otherwise stand in the way
        // of the next or start from the wrong place.
        SetUp();
        const Vector2 start = At(c.name);
        Drag(start, c.pixels, 8);
        EXPECT_NEAR(At(c.name).x, c.expected.x, 2e-3f);
        EXPECT_NEAR(At(c.name).y, c.expected.y, 2e-3f);
    }
    EXPECT_TRUE(Logged("/Blocks/block_loose: a block without a 2D body cannot be grabbed"));
}

TEST_F(BlocksTest, AGrabbedBlockTurnsCyanAndTheArrowGoesForGood) {
    // A drag on something that is not a block must neither remove the arrow nor make a sound, so
    // the checks after the next drag measure the grab alone.
    Drag(At("stone"), {10, 0});
    EXPECT_NE(Find("/Blocks/help_arrow"), nullptr);
    EXPECT_EQ(Recorder::Count("sound"), 0);
    Drag(At("block"), {10, 0}, 2, false);
    EXPECT_EQ(ColourOf("block"), BlocksGame::kGrabbed);
    // Find also returns inactive objects, as the test of hiding the puzzle relies on, so null
    // means the arrow was removed and not merely hidden.
    EXPECT_EQ(Find("/Blocks/help_arrow"), nullptr);
    EXPECT_EQ(Recorder::Count("sound", "audio/pickup.wav"), 1);
    Input::SetButton(0, false);
    Frames(1);
    EXPECT_EQ(ColourOf("block"), Color(1, 0, 0, 1));
    EXPECT_EQ(Recorder::Count("sound", "audio/putdown.wav"), 1);
    EXPECT_EQ(game->held(), nullptr);
}

TEST_F(BlocksTest, HiddenMidDragTheBlockIsLetGo) {
    Drag(At("block"), {50, 0}, 2, false);
    Find("/Blocks")->SetActive(false);
    // The button goes up while the puzzle is inactive, so it cannot see the release in a frame of
    // its own. Hiding has to end the drag, or the block would still be held when the puzzle comes
    // back.
    Input::SetButton(0, false);
    Frames(1);
    Find("/Blocks")->SetActive(true);
    EXPECT_EQ(game->held(), nullptr);
    EXPECT_EQ(ColourOf("block"), Color(1, 0, 0, 1));
    // The next drag starts on empty space and must move nothing.
    const Vector2 before = At("block");
    // If the block were still held, these 200 pixels would carry it up to 2 units along each axis.
    Drag({-6, -4}, {200, 200});
    EXPECT_NEAR(At("block").x, before.x, 1e-4f);
    EXPECT_NEAR(At("block").y, before.y, 1e-4f);
}

TEST_F(BlocksTest, TheTargetOutWinsOnceSlidesAwayAndInputStops) {
    // The target starts at x 0 and this drag accounts for at most 4 units; the position of 7
    // expected below is reached by the slide after the win.
    Drag(At("target_block_horizontal"), {400, 0}, 8, false);
    // Out by the last move, with the pointer still held and moving it on.
    Frames(1);
    EXPECT_TRUE(game->success);
    EXPECT_EQ(game->held(), nullptr);
    Input::SetButton(0, false);
    Frames(15);
    EXPECT_NEAR(At("target_block_horizontal").x, 7.0f, 1e-4f);
    EXPECT_EQ(Heard().size(), 1u);
    const Vector2 before = At("block");
    Drag(before, {100, 100});
    // Compared exactly, without a tolerance: after the win a drag must not move a block at all.
    EXPECT_EQ(At("block"), before);
    // A second call must not raise the success event again, so the count stays at 1.
    game->Success();
    EXPECT_EQ(Heard().size(), 1u);
}

TEST_F(BlocksTest, TheAppShowsItsWorldOnlyInFrontWithOneSubscriptionEach) {
    Load(R"(
    { "name": "World", "active": false },
    { "name": "Game", "components": [ { "type": "AppBlocks", "appName": "Game?", "contents": { "ref": "/World" } } ] })");
    Frames(1);
    AppBlocks* app = AppBlocks::instance.get();
    ASSERT_NE(app, nullptr);
    GameObject* world = Find("/World");
    // Running the app repeatedly must not add subscriptions, or one event would be handled ten
    // times.
    for (int i = 0; i < 10; ++i) app->RunApp();
    EXPECT_EQ(PhoneOS::onRunApp.Count(), 1u);
    EXPECT_EQ(PhoneOS::onShowHomeScreen.Count(), 1u);
    EXPECT_TRUE(world->activeSelf());
    // The event carries the name of the app that comes to the front. The app's own name leaves its
    // world shown, another name hides it.
    PhoneOS::onRunApp.Invoke("Game?");
    EXPECT_TRUE(world->activeSelf());
    PhoneOS::onRunApp.Invoke("Notes");
    EXPECT_FALSE(world->activeSelf());
    app->RunApp();
    EXPECT_TRUE(world->activeSelf());
    PhoneOS::onShowHomeScreen.Invoke();
    EXPECT_FALSE(world->activeSelf());
    // The subscriptions outlive the world object. There is no expectation after this; the test
    // passes if both handlers cope with a world that is gone.
    Engine::scene()->DestroyImmediate(world);
    PhoneOS::onShowHomeScreen.Invoke();
    PhoneOS::onRunApp.Invoke("Notes");
}

}  // namespace
}  // namespace quill::testing
