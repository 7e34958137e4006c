// A fresh app per test: empty data folder and preferences, a scene from inline JSON, and a
// behaviour that writes down the named calls it gets.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/services/Preferences.h"
#include "platform/services/Recorder.h"
#include "platform/services/Storage.h"

namespace quill::testing {

// A static inside an inline function is one single list for the whole program, so what a Listener
// writes in one source file is what a test reads in another. SetUp() empties it.
inline std::vector<std::string>& Heard() {
    static std::vector<std::string> calls;
    return calls;
}

// Writes down what reaches it by name, with the frame it arrived in.
class Listener : public platform::Behaviour {
public:
    // An object named Box called in frame 3 adds "Box.Hear@3".
    void Hear() {
        Heard().push_back(name() + ".Hear@" + std::to_string(platform::Time::frameCount()));
    }
    void Cue() {
        Heard().push_back(name() + ".Cue@" + std::to_string(platform::Time::frameCount()));
    }
    // Notes the argument in place of the frame: "Box.hello".
    void Say(const std::string& what) { Heard().push_back(name() + "." + what); }
};

// The engine, log, preferences and recorder are static and outlive a test, so they are put back
// here around each one.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::Clear();
        platform::Engine::ResetApp();
        platform::Recorder::Clear();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number keeps apart test programs that run at the same time.
        folder = std::filesystem::temp_directory_path() /
                 ("quill-game-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        // A fatal failure in SetUp() keeps the test body from running, so no test goes on without
        // its own data folder.
        ASSERT_TRUE(platform::Storage::SetDataFolder(folder));
        platform::Preferences::Reset();
        Heard().clear();
    }
    void TearDown() override {
        // The app is reset while its data folder still exists; the folder is removed after that.
        platform::Engine::ResetApp();
        platform::Time::SetTimeScale(1.0f);
        std::filesystem::remove_all(folder);
        platform::Log::SetEcho(true);
    }
    // Takes JSON objects separated by commas, without the brackets around them. A scene that fails
    // to load marks the test as failed but is still returned, so the test runs on.
    platform::Scene& Load(const std::string& objects) {
        platform::Scene& scene = platform::Engine::NewScene();
        std::string error;
        const std::string text =
            R"({ "format": "quillmire-scene/1", "objects": [)" + objects + "] }";
        EXPECT_TRUE(platform::SceneLoader::LoadText(scene, text, "test.json", &error)) << error;
        return scene;
    }
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) platform::Engine::Frame(dt);
    }
    platform::GameObject* Find(const std::string& path) {
        return platform::Engine::scene()->Find(path);
    }
    // Finds the text anywhere in a line, among the lines since the log was last cleared.
    static bool Logged(const std::string& text) {
        for (auto& line : platform::Log::Lines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::filesystem::path folder;
};

}  // namespace quill::testing
