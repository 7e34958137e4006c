// Shared by the engine tests: a fresh scene per test and a behaviour that writes down
// every lifecycle call it gets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace quill::platform::testing {

// One list shared by all probes and source files: an inline function's static exists once in the
// program. SetUp empties it for each test.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Each override writes "label.Callback" to Calls(), so giving probes different labels tells them
// apart in one sequence. On an active object, Awake and OnEnable have already been written under
// the default label by the time AddComponent returns.
class Probe : public Behaviour {
public:
    std::string label = "probe";
    int counter = 0;
    void Count() { ++counter; }
    void Add(int amount) { counter += amount; }
    void Name(const std::string& text) { label = text; }

protected:
    void Note(const char* what) { Calls().push_back(label + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Engine::ResetApp();
        scene = &Engine::NewScene();
        // Cleared last, so that nothing written during the reset reaches the test.
        Calls().clear();
    }
    void TearDown() override {
        Engine::Shutdown();
        Log::SetEcho(true);
    }
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) Engine::Frame(dt);
    }
    // Returns a pointer that goes stale once the object is destroyed; hold a Ref to notice that.
    template <class T>
    T* Make(const std::string& name, Transform* parent = nullptr) {
        return scene->CreateGameObject(name, parent)->AddComponent<T>();
    }
    // Matches part of a line, among those logged since SetUp cleared the log.
    static bool Logged(const std::string& text) {
        for (auto& line : Log::Lines()) {
            if (line.find(text) != std::string::npos) return true;
        }
        return false;
    }
    Scene* scene = nullptr;
};

}  // namespace quill::platform::testing
