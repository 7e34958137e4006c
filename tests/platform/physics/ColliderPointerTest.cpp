/*
 * Follows mouse presses from screen pixels to the behaviours on 3D colliders. A scene loaded from
 * text puts clickable objects before a camera, and a recording behaviour appends object and event
 * names to the shared Calls list. Each test moves the pointer and sets the button one frame at a
 * time, then compares the whole list, so extra, missing or misordered events fail alike. Rigid
 * bodies above a collider and UI in front of it change who hears the press.
 */
#include "../engine/EngineTestSupport.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/input/PointerTargets.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Screen.h"

namespace quill::platform::testing {

namespace {

// Notes which object heard which event. Entering is not recorded, so moving onto an object leaves
// no trace in the list.
class Tapped : public Behaviour {
public:
    void OnMouseDown() override { Calls().push_back(name() + ".down"); }
    void OnMouseUp() override { Calls().push_back(name() + ".up"); }
    void OnMouseExit() override { Calls().push_back(name() + ".exit"); }
    void OnMouseUpAsButton() override { Calls().push_back(name() + ".tap"); }
};
// The scene text below asks for this component by the name Tapped, so the two names have to stay
// the same.
QUILL_TYPE(Tapped, Behaviour) {}

// Everything clickable sits at depth 5, spread out so that no object hides another. Pad has a body
// but no collider of its own, only the one on its child key_1, while Weight has both on one
// object. Button starts inactive and, once shown, covers the middle of the screen, right over Box.
const char* kScene = R"({ "format": "quillmire-scene/1", "objects": [
    { "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
    { "name": "Box", "transform": { "position": [0, 0, 5] },
      "components": [ { "type": "BoxCollider" }, { "type": "Tapped" } ] },
    { "name": "Ball", "transform": { "position": [1.5, 0, 5] },
      "components": [ { "type": "SphereCollider", "radius": 0.5 }, { "type": "Tapped" } ] },
    { "name": "Pad", "transform": { "position": [-1.5, 0, 5] },
      "components": [ { "type": "Rigidbody", "isKinematic": true }, { "type": "Tapped" } ],
      "children": [ { "name": "key_1", "transform": { "scale": [0.5, 0.5, 0.5] },
                      "components": [ { "type": "BoxCollider" }, { "type": "Tapped" } ] } ] },
    { "name": "Weight", "transform": { "position": [0, 1.5, 5] },
      "components": [ { "type": "SphereCollider", "radius": 0.5 },
                      { "type": "Rigidbody", "isKinematic": true }, { "type": "Tapped" } ] },
    { "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Button", "active": false,
        "rect": { "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [100, 100] },
        "components": [ { "type": "Image" } ] } ] } ] })";

}  // namespace

class ColliderPointerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With this size the middle of the view is (400, 300), which is where Box must appear.
        Screen::SetResolution(800, 600);
        std::string error;
        // A failed load is fatal here, so the test body is skipped instead of looking up objects
        // that do not exist.
        ASSERT_TRUE(SceneLoader::LoadText(*scene, kScene, "pointer.json", &error)) << error;
        Frames(1);
    }
    // Leaving out down keeps the button as it was, which is how a drag is made. Exactly one frame
    // runs per call, so each call is one pointer sample.
    void At(Vector2 pixels, std::optional<bool> down = std::nullopt) {
        Input::SetPointer(pixels);
        if (down) Input::SetButton(0, *down);
        Frames(1);
    }
    // The path must name an object that can be located on the screen.
    Vector2 ScreenOf(const char* path) { return *PointerTargets::Locate(scene->Find(path)); }
};

TEST_F(ColliderPointerTest, APressAndReleaseOnTheSameColliderIsATap) {
    const Vector2 box = ScreenOf("/Box");
    EXPECT_NEAR(box.x, 400, 0.5);
    EXPECT_NEAR(box.y, 300, 0.5);
    At(box, true);
    At(box, false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Box.down", "Box.up", "Box.tap"}));
}

TEST_F(ColliderPointerTest, APressThatSlidesOffIsReleasedWithoutATap) {
    const Vector2 box = ScreenOf("/Box");
    At(box, true);
    At(ScreenOf("/Ball"));
    // The release happens over Ball but goes to Box, which took the press. Ball hears nothing, and
    // without a release on the pressed collider there is no tap.
    At(ScreenOf("/Ball"), false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Box.down", "Box.exit", "Box.up"}));
}

// Every event reaches the collider's object first and then the body above it, and both hear one
// event before the next begins. Moving on to Box at the end brings out the exit pair.
TEST_F(ColliderPointerTest, AChildColliderOfABodyIsHeardByItsObjectAndThenByTheBody) {
    const Vector2 key = ScreenOf("/Pad/key_1");
    At(key, true);
    At(key, false);
    At(ScreenOf("/Box"));
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"key_1.down", "Pad.down", "key_1.up", "Pad.up", "key_1.tap",
                                        "Pad.tap", "key_1.exit", "Pad.exit"}));
}

// Collider and body are the same object here, so passing events on to the body must not deliver
// them twice.
TEST_F(ColliderPointerTest, ABodyWithItsColliderOnItsOwnObjectHearsAPressOnce) {
    const Vector2 weight = ScreenOf("/Weight");
    At(weight, true);
    At(weight, false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Weight.down", "Weight.up", "Weight.tap"}));
}

TEST_F(ColliderPointerTest, ADisabledBodyLeavesThePressWithTheCollider) {
    // Only the body is switched off. The Tapped behaviour on Pad stays enabled, so its silence
    // comes from the body no longer taking part.
    scene->Find("/Pad")->GetComponent<Rigidbody>()->SetEnabled(false);
    const Vector2 key = ScreenOf("/Pad/key_1");
    At(key, true);
    At(key, false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"key_1.down", "key_1.up", "key_1.tap"}));
}

TEST_F(ColliderPointerTest, APressOnTheUiDoesNotReachTheWorld) {
    // The button now lies in front of Box at the same pixel and takes the press.
    scene->Find("/Canvas/Button")->SetActive(true);
    At(ScreenOf("/Box"), true);
    At(ScreenOf("/Box"), false);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ColliderPointerTest, APressThatSlidesOntoTheUiLeavesTheColliderWithoutATap) {
    const Vector2 box = ScreenOf("/Box");
    At(box, true);
    // The pointer does not move; the button appears beneath it. The next frame counts as leaving
    // Box, and the later release still reports up but no tap.
    scene->Find("/Canvas/Button")->SetActive(true);
    At(box);
    At(box, false);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Box.down", "Box.exit", "Box.up"}));
}

}  // namespace quill::platform::testing
