// A small world for the exploration tests: the managers, the player with head, flashlight
// and heart, the camera rig with its main camera, and the reflections light.
#pragma once

#include <string>

#include "core/CoreTestSupport.h"
#include "exploration/CameraController.h"
#include "exploration/Player.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace quill::testing {

// Extra fields are raw JSON members without a leading comma, added after the defaults. A field may
// be repeated to override its default: the silent footsteps test passes an empty footstepSounds
// and relies on the later one winning.
inline std::string PlayerObject(const std::string& playerFields = "") {
    return R"({ "name": "Player", "layer": 8, "transform": { "position": [0, 1.6, 0] },
      "components": [ { "type": "AudioSource" },
                      { "type": "Player", "footstepSounds": [ "audio/step_a.wav", "audio/step_b.wav" ],
                        "heartbeatSound": "audio/beat.wav", "flashlightIcon": { "ref": "/Icon" } )" +
           (playerFields.empty() ? "" : ", " + playerFields) + R"( } ],
      "children": [ { "name": "POV" },
                    { "name": "flashlight", "components": [ { "type": "Light", "lightType": "spot" } ] },
                    { "name": "heart", "components": [ { "type": "AudioSource" } ] } ] })";
}

// The rig stands at the player's height and the camera is its child with no offset, so the
// camera's local y is 0 at rest and shows the head bob directly. Extra fields are spliced in as
// for the player.
inline std::string RigObject(const std::string& controllerFields = "") {
    return R"({ "name": "Camera Rig", "transform": { "position": [0, 1.6, 0] },
      "components": [ { "type": "CameraController" )" +
           (controllerFields.empty() ? "" : ", " + controllerFields) + R"( } ],
      "children": [ { "name": "Main Camera", "tag": "MainCamera",
                      "components": [ { "type": "Camera" }, { "type": "AmbientOcclusion" },
                                      { "type": "AnalogGlitch", "enabled": false } ],
                      "children": [ { "name": "Front Camera",
                                      "components": [ { "type": "Camera", "enabled": false } ] } ] } ] })";
}

// The names and nesting matter, because tests and components find objects by path, such as
// /Icon/disabled or /Stage/Lighting/Reflections.
inline std::string World(const std::string& extra = "", const std::string& playerFields = "",
                         const std::string& controllerFields = "") {
    std::string objects = R"({ "name": "GameManager", "components": [ { "type": "GameManager" } ] },
      { "name": "EventManager", "components": [ { "type": "EventManager" } ] },
      { "name": "Icon", "children": [ { "name": "disabled" } ] },
      { "name": "Stage", "children": [ { "name": "Lighting", "children": [ { "name": "Reflections" } ] } ] },
      )" + PlayerObject(playerFields) +
                          ",\n" + RigObject(controllerFields);
    // The comma is added only when something follows, as a trailing one would make the scene text
    // invalid.
    if (!extra.empty()) objects += ",\n" + extra;
    return objects;
}

class ExplorationTest : public GameTest {
protected:
    // Pointer and screen state are global and would otherwise carry over into the next test.
    void TearDown() override {
        platform::Input::Reset();
        platform::Screen::Reset();
        GameTest::TearDown();
    }
    // Looked up on every call instead of being kept, since some tests load a new world several
    // times.
    Player* player() { return Player::instance.get(); }
    CameraController* rig() { return CameraController::instance.get(); }
    // The pointer at screen fractions, pressed or not, for one frame.
    void Pointer(float x, float y, bool down) {
        // Converts fractions to pixels: on a screen 800 wide, x = 0.6 becomes 480.
        platform::Input::SetPointer({x * static_cast<float>(platform::Screen::width()),
                                     y * static_cast<float>(platform::Screen::height())});
        platform::Input::SetButton(0, down);
        // A short frame, so a drag made of several calls takes little game time.
        Frames(1, 1.0f / 60.0f);
    }
};

}  // namespace quill::testing
