// Frame cost, scene loading and headless speed of the engine core, and the bundled game loaded.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Preferences.h"
#include "platform/services/Storage.h"
#include "platform/tween/Tween.h"

namespace quill::platform {

namespace {

class Spinner : public Behaviour {
public:
    int frames = 0;
    float speed = 1.0f;

protected:
    void Update() override { ++frames; }
};
QUILL_TYPE(Spinner, Behaviour) {
    type.Field("frames", &Spinner::frames).Field("speed", &Spinner::speed);
}

std::string SceneText(int objects) {
    std::string text = R"({ "format": "quillmire-scene/1", "objects": [)";
    for (int i = 0; i < objects; ++i) {
        text += fmt::format(
            R"({}{{ "name": "Object {}", "transform": {{ "position": [{}, 0, 1], "rotation": [0, 90, 0] }},)"
            R"( "components": [ {{ "type": "Spinner", "speed": {} }} ] }})",
            i == 0 ? "" : ",", i, i, i * 0.5);
    }
    return text + "] }";
}

void Frame10kBehaviours1kTweens(benchmark::State& state) {
    Log::SetEcho(false);
    Scene& scene = Engine::NewScene();
    for (int i = 0; i < 10000; ++i) scene.CreateGameObject("B")->AddComponent<Spinner>();
    std::vector<float> values(1000);
    for (float& value : values) {
        Tween::To<float>([&value] { return value; }, [&value](const float& v) { value = v; }, 1.0f,
                         2.0f)
            .SetLoops(-1, LoopType::Yoyo);
    }
    Engine::Frame(1.0f / 60.0f);
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    Engine::Shutdown();
}
BENCHMARK(Frame10kBehaviours1kTweens)->Unit(benchmark::kMillisecond);

void Load10kObjectScene(benchmark::State& state) {
    Log::SetEcho(false);
    const std::string text = SceneText(10000);
    for (auto _ : state) {
        Scene& scene = Engine::NewScene();
        SceneLoader::LoadText(scene, text, "bench.json");
        benchmark::DoNotOptimize(scene.objectCount());
        state.PauseTiming();
        Engine::Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(Load10kObjectScene)->Unit(benchmark::kMillisecond);

// How much faster than real time a small scene runs headless (60 frames a second of game).
void HeadlessSmallScene(benchmark::State& state) {
    Log::SetEcho(false);
    Scene& scene = Engine::NewScene();
    SceneLoader::LoadText(scene, SceneText(50), "small.json");
    for (auto _ : state) Engine::Frame(1.0f / 60.0f);
    state.counters["x real time"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    Engine::Shutdown();
}
BENCHMARK(HeadlessSmallScene);

// The bundled game as a player starts it, headless: game.json with every level's room under
// Gameplay/Puzzles, the phone, the UI and the sounds, from a data folder without a save, to the
// end of its first frame.
bool StartBundledGame(benchmark::State& state) {
    std::string error;
    if (Engine::LoadScene("game.json", &error)) {
        Engine::Frame(1.0f / 60.0f);
        return true;
    }
    state.SkipWithError(error.c_str());
    return false;
}

void FreshDataFolder() {
    Log::SetEcho(false);
    Storage::SetDataFolder(std::filesystem::temp_directory_path() / "quillmire-bench-engine");
    Storage::Delete("save.dat");
    Preferences::Reset();
}

void LoadBundledGame(benchmark::State& state) {
    FreshDataFolder();
    for (auto _ : state) {
        if (!StartBundledGame(state)) break;
        state.PauseTiming();
        Engine::Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadBundledGame)->Unit(benchmark::kMillisecond);

// The same, then every room shown for a frame, so that each level's behaviours wake as they
// would when the player reaches it.
void LoadBundledGameEveryRoomShown(benchmark::State& state) {
    FreshDataFolder();
    for (auto _ : state) {
        if (!StartBundledGame(state)) break;
        const quill::GameManager* game = quill::GameManager::instance.get();
        if (!game || !game->puzzlesContainer) {
            state.SkipWithError("game.json has no GameManager with Gameplay/Puzzles");
            break;
        }
        for (Transform* room : game->puzzlesContainer->children()) {
            room->gameObject()->SetActive(true);
            Engine::Frame(1.0f / 60.0f);
            room->gameObject()->SetActive(false);
        }
        state.PauseTiming();
        Engine::Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadBundledGameEveryRoomShown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quill::platform
