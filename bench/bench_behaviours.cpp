// One frame of a level furnished with 1,000 animated props, an even mix of the eight animation
// behaviours, against the same props standing still: what the behaviours add to a frame.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <string>

#include "behaviours/AnimateMaterialProperty.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/tween/TweenManager.h"

namespace quill {

using namespace platform;

namespace {

constexpr int kProps = 1000;

// The behaviour of prop `i`, as scene data writes it; empty for a prop standing still.
std::string Animation(int i) {
    switch (i % 8) {
        case 0:
            return R"({ "type": "AnimatePosition", "targetPos": [0, 0.2, 0], "duration": 2 })";
        case 1:
            return R"({ "type": "AnimateScale", "onStart": true, "targetScale": [1.2, 1.2, 1] })";
        case 2:
            return R"({ "type": "RotateAround", "rotateAxis": [0, 1, 0] })";
        case 3:
            return R"({ "type": "AnimateColor", "targetColor": [1, 0.5, 0.2, 1] })";
        case 4:
            return R"({ "type": "AnimateLight", "intesity": 2, "interval": 0.5 })";
        case 5:
            return R"({ "type": "AnimateMaterialProperty", "targetValue": 1, "duration": 100000 })";
        case 6:
            return R"({ "type": "AnimateTexture", "isActive": true, "offsetSpeed": [0, -0.4] })";
        default:
            return R"({ "type": "RandomRotation", "rotateAxis": [0, 1, 0], "minAngle": [0, 90, 0] })";
    }
}

// What each kind of behaviour needs on its prop: a mesh, a sprite for the colour, a light.
std::string Carrier(int i) {
    switch (i % 8) {
        case 3:
            return R"({ "type": "SpriteRenderer" })";
        case 4:
            return R"({ "type": "Light", "intensity": 0.5 })";
        default:
            return R"({ "type": "MeshRenderer", "mesh": "cube" })";
    }
}

std::string SceneText(bool animated) {
    std::string text = R"({ "format": "quillmire-scene/1", "objects": [)";
    for (int i = 0; i < kProps; ++i) {
        text += fmt::format(
            R"({}{{ "name": "Prop {}", "transform": {{ "position": [{}, 0, {}] }}, "components": [ {}{} ] }})",
            i == 0 ? "" : ",", i, i % 40, i / 40, Carrier(i),
            animated ? ", " + Animation(i) : std::string());
    }
    return text + "] }";
}

void Furnish(bool animated) {
    Log::SetEcho(false);
    Scene& scene = Engine::NewScene();
    SceneLoader::LoadText(scene, SceneText(animated), "bench.json");
    Engine::Frame(1.0f / 60.0f);
    for (auto* fade : scene.FindObjectsOfType<AnimateMaterialProperty>()) fade->Init();
    Engine::Frame(1.0f / 60.0f);
}

void Frame1kStillProps(benchmark::State& state) {
    Furnish(false);
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    Engine::Shutdown();
}
BENCHMARK(Frame1kStillProps)->Unit(benchmark::kMicrosecond);

void Frame1kAnimatedProps(benchmark::State& state) {
    Furnish(true);
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(TweenManager::ActiveCount());
    Engine::Shutdown();
}
BENCHMARK(Frame1kAnimatedProps)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace quill
