// A mechanism from a small scene file in front of the main camera, and the player's hand: the
// pointer at a collider as the camera sees it, pressed, moved and released frame by frame.
#pragma once

#include <optional>
#include <string>

#include "core/CoreTestSupport.h"
#include "core/EventManager.h"
#include "platform/input/Input.h"
#include "platform/input/PointerTargets.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Content.h"

namespace quill::testing {

class PuzzleTest : public GameTest {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        GameTest::SetUp();
        platform::Content::SetRoot(QUILL_TEST_FIXTURES);
        platform::Screen::SetResolution(800, 600);
    }
    void TearDown() override {
        platform::Input::Reset();
        platform::Screen::Reset();
        GameTest::TearDown();
    }

    // The scene is loaded but has not run a frame, so fields can still be changed before Start.
    platform::Scene& LoadFixture(const std::string& name) {
        platform::Scene& scene = platform::Engine::NewScene();
        std::string error;
        EXPECT_TRUE(platform::SceneLoader::Load(
            scene, std::string(QUILL_TEST_FIXTURES) + "/scenes/puzzles/" + name, &error))
            << error;
        return scene;
    }
    // A new run of the same fixture, for the next row of a table.
    platform::Scene& Reload(const std::string& name) {
        platform::Engine::ResetApp();
        platform::Recorder::Clear();
        platform::Log::Clear();
        Heard().clear();
        return LoadFixture(name);
    }
    // Zoomed in on the mechanism with the world camera on: the gate is open.
    void Zoom(bool in = true) {
        Frames(1, kDt);
        EventManager::inInteraction = in;
    }
    platform::Camera* camera() { return platform::Camera::main(); }
    void CameraOn(bool on) {
        Find("/Main Camera")->GetComponent<platform::Camera>()->SetEnabled(on);
    }

    platform::Vector2 ScreenOf(const std::string& path) {
        const auto at = platform::PointerTargets::Locate(Find(path));
        EXPECT_TRUE(at.has_value()) << path << " is not on screen";
        return at.value_or(platform::Vector2{});
    }
    void Pointer(platform::Vector2 pixels, std::optional<bool> down = std::nullopt) {
        platform::Input::SetPointer(pixels);
        if (down) platform::Input::SetButton(0, *down);
        Frames(1, kDt);
    }
    void Tap(platform::Vector2 pixels) {
        Pointer(pixels, true);
        Pointer(pixels, false);
    }
    void Tap(const std::string& path) { Tap(ScreenOf(path)); }
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f), kDt); }

    static int Sounds(const std::string& clip) { return platform::Recorder::Count("sound", clip); }
    static int Said(const std::string& what) {
        int count = 0;
        for (const std::string& call : Heard()) count += call == "Opened." + what;
        return count;
    }
};

}  // namespace quill::testing
