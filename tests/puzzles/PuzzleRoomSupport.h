// A puzzle room from a fixture scene with its main camera, and a pointer aimed at world points
// through that camera, pressed, held and let go as a player's finger would.
#pragma once

#include <string>

#include "core/CoreTestSupport.h"
#include "core/EventManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Content.h"
#include "platform/services/Recorder.h"

namespace quill::testing {

class PuzzleRoomTest : public GameTest {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GameTest::SetUp();
        previousRoot = platform::Content::Root();
        platform::Content::SetRoot(QUILL_TEST_FIXTURES);
        platform::Preferences::SetInt("haptics", 1);
    }
    void TearDown() override {
        platform::Input::Reset();
        platform::Screen::Reset();
        EventManager::inInteraction = false;
        platform::Content::SetRoot(previousRoot);
        GameTest::TearDown();
    }
    // Loads tests/fixtures/scenes/puzzles/<file>, runs its first frame and opens the gate.
    void LoadRoom(const std::string& file) {
        room = file;
        platform::Scene& scene = platform::Engine::NewScene();
        std::string error;
        const std::string path = std::string(QUILL_TEST_FIXTURES) + "/scenes/puzzles/" + file;
        ASSERT_TRUE(platform::SceneLoader::Load(scene, path, &error)) << error;
        Frames(1, kFrame);
        Gate(true, true);
    }
    // The room again from its file, for the next case of a table.
    void Restart() {
        platform::Engine::ResetApp();
        platform::Input::Reset();
        platform::Recorder::Clear();
        platform::Log::Clear();
        Heard().clear();
        LoadRoom(room);
    }
    static bool Near(const platform::Vector3& a, const platform::Vector3& b) {
        return platform::Vector3::Distance(a, b) < 1e-5f;
    }
    // Zoomed in or not; the world camera on, or off as under the home screen or another app.
    void Gate(bool interaction, bool worldCamera) {
        EventManager::inInteraction = interaction;
        if (platform::GameObject* camera = Find("/Main Camera"))
            camera->GetComponent<platform::Camera>()->SetEnabled(worldCamera);
    }
    platform::Transform* At(const std::string& path) {
        platform::GameObject* object = Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->transform() : nullptr;
    }
    // The pointer over a world point, pressed or not, for one frame.
    void Pointer(const platform::Vector3& world, bool down) {
        auto* camera = Find("/Main Camera")->GetComponent<platform::Camera>();
        const platform::Vector3 screen = camera->WorldToScreenPoint(world);
        platform::Input::SetPointer({screen.x, screen.y});
        platform::Input::SetButton(0, down);
        Frames(1, kFrame);
    }
    void Tap(const platform::Vector3& world) {
        Pointer(world, true);
        Pointer(world, false);
    }
    // Presses at `from`, moves to `to` and holds there for a second, then lets go.
    void Drag(const platform::Vector3& from, const platform::Vector3& to, bool letGo = true) {
        Pointer(from, true);
        for (int i = 0; i < 60; ++i) Pointer(to, true);
        if (letGo) Pointer(to, false);
    }
    std::filesystem::path previousRoot;
    std::string room;
};

}  // namespace quill::testing
