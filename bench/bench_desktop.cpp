// Frames per second of the desktop backend drawing offscreen at 1280 × 720: every level the
// bundled game has, as its player sees it once play is under way and with the flashlight on,
// the room with the HUD, at both quality levels; the load of every room; and a furnished room
// with its world at the lowered resolutions the game steps down to. Aims: at least 60 fps at
// the default level, 90 at the low one, and a room loaded in at most 300 ms.
// Mesa's software renderer runs two rasteriser threads unless LP_NUM_THREADS says otherwise
// (add taskset for the two-core figure).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/DynamicResolution.h"
#include "core/GameManager.h"
#include "exploration/CameraController.h"
#include "exploration/Player.h"
#include "phone/PhoneOS.h"
#include "phone/apps/AppMedia.h"
#include "phone/apps/Drawing.h"
#include "platform/backend/desktop/DesktopApp.h"
#include "platform/backend/desktop/DesktopRenderer.h"
#include "platform/backend/desktop/PictureFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/Screen.h"
#include "platform/services/Content.h"
#include "platform/services/Preferences.h"
#include "platform/services/Storage.h"
#include "platform/ui/RectTransformUtility.h"
#include "presentation/UIManager.h"

namespace quill::platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool StartOnce() {
    static const bool started = [] {
        Log::SetEcho(false);
        setenv("LP_NUM_THREADS", "2", 0);
        Storage::SetDataFolder(std::filesystem::temp_directory_path() / "quillmire-bench-desktop");
        Preferences::Reset();
        std::string error;
        if (!DesktopApp::Start(DesktopOptions{}, DesktopApp::Mode::offscreen, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        std::fprintf(stderr, "OpenGL: %s\n", DesktopApp::driver().c_str());
        return true;
    }();
    return started;
}

// The levels under Gameplay/Puzzles in the content's game.json, read when the benchmarks are
// registered: rooms added to the game are measured without touching this file.
int LevelCount() {
    const auto text = Content::ReadText("game.json");
    if (!text) return 0;
    const auto scene = nlohmann::json::parse(*text, nullptr, false);
    if (!scene.is_object()) return 0;
    // The object of that name in the object's list of `key`, or null.
    const auto child = [](const nlohmann::json* object, const char* key,
                          const std::string& name) -> const nlohmann::json* {
        if (!object || !object->is_object() || !object->contains(key)) return nullptr;
        const nlohmann::json& list = (*object)[key];
        if (!list.is_array()) return nullptr;
        for (const nlohmann::json& entry : list)
            if (entry.is_object() && entry.value("name", "") == name) return &entry;
        return nullptr;
    };
    const nlohmann::json* puzzles =
        child(child(&scene, "objects", "Gameplay"), "children", "Puzzles");
    if (!puzzles || !puzzles->contains("children")) return 0;
    const nlohmann::json& children = (*puzzles)["children"];
    return children.is_array() ? static_cast<int>(children.size()) : 0;
}

// With QUILL_BENCH_PICTURES naming a folder, each run writes the frame it measures there as
// `name`.png, to compare the renderer's pictures before and after a change.
void WritePicture(const std::string& name) {
    const char* folder = std::getenv("QUILL_BENCH_PICTURES");
    if (!folder || !*folder) return;
    PictureFile picture;
    picture.rgba = DesktopApp::ReadScreen(&picture.width, &picture.height);
    std::string error;
    const auto png = picture.EncodePng(false, &error);
    if (!png) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
        return;
    }
    std::ofstream out(std::filesystem::path(folder) / (name + ".png"), std::ios::binary);
    out.write(png->data(), static_cast<std::streamsize>(png->size()));
}

// Level 0 is the designers' test room, the others the game's rooms. With `home`, the phone
// shows its home screen instead of the camera the game opens it on.
// `ratio` scales the world's resolution; the frame is still shown at 1280 × 720. With
// `flashlight`, the player's flashlight is on and lights what the camera looks at.
void Run(benchmark::State& state, bool home, float ratio = 1.0f, bool flashlight = false) {
    if (!StartOnce()) {
        state.SkipWithError("no OpenGL context offscreen");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    const int quality = static_cast<int>(state.range(1));
    Screen::SetResolution(static_cast<int>(ratio * 1280.0f), static_cast<int>(ratio * 720.0f));
    DesktopApp::renderer()->SetOutputSize(1280, 720);
    // The game's own resolution steps stay out of it: each run draws at the size it names.
    quill::DynamicResolution::ResetRun();
    std::string error;
    if (!Engine::LoadScene("game.json", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    if (quill::DynamicResolution::instance)
        quill::DynamicResolution::instance->DisableResolutionChangesAndEvaluation = true;
    quill::GameManager::instance->level = level;
    Engine::Frame(kFrame);
    const std::string room =
        Scene::PathOf(quill::GameManager::instance->currentPuzzle->gameObject());
    if (GameObject* start = Engine::scene()->Find(room + "/Player Start")) {
        // The camera held where the player stands, not following the rig.
        if (auto* rig = Camera::main()->GetComponentInParent<quill::CameraController>())
            rig->SetEnabled(false);
        Transform* camera = Camera::main()->transform();
        camera->SetPosition(start->transform()->position() + Vector3(0, 1.6f, 0));
        camera->SetEulerAngles(start->transform()->eulerAngles() + Vector3(20, 0, 0));
    }
    // The quality as the options set it (the low level also puts out the reflections light and
    // the occlusion), then the start screen tapped away. Nine seconds on, the start screen has
    // faded and Ward 3's intro has played; the picture then holds still so that every
    // iteration draws the same.
    quill::GameManager::instance->ChangeQualityLevel(quality);
    quill::UIManager::instance->LevelStart();
    for (int i = 0; i < 90; ++i) Engine::Frame(0.1f);
    if (flashlight && quill::Player::instance) {
        quill::Player::instance->Flashlight(true);
        for (int i = 0; i < 10; ++i) Engine::Frame(0.1f);
        // Held as the player holds it, pointing where the camera looks.
        if (Transform* light = quill::Player::instance->transform()->Find("flashlight")) {
            const Transform* camera = Camera::main()->transform();
            light->SetPosition(camera->TransformPoint({0.22f, -0.28f, 0.1f}));
            light->SetEulerAngles(camera->eulerAngles());
        }
    }
    if (home && quill::PhoneOS::instance) {
        quill::PhoneOS::instance->ShowHomeScreen();
        for (int i = 0; i < 20; ++i) Engine::Frame(0.1f);
    }
    // Offscreen nothing presents a frame, so the driver could still hold the warm-up's frames
    // and draw them inside the first timed one.
    DesktopRenderer::Finish();
    Time::SetTimeScale(0.0f);
    Engine::Frame(kFrame);
    WritePicture(fmt::format("{}-{:02}-{}{}",
                             flashlight ? "flashlight"
                             : home     ? "home"
                                        : "level",
                             level, quality ? "default" : "low",
                             ratio < 1.0f ? fmt::format("-{}", std::lround(ratio * 100)) : ""));
    int draws = 0;
    // CPU time of all threads per frame: the driver's rasteriser threads do most of the work.
    timespec c0;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
    for (auto _ : state) {
        Engine::Frame(kFrame);
        DesktopRenderer::Finish();
        draws = DesktopApp::renderer()->drawCalls();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    timespec c1;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
    const double cpuMs = (c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6;
    state.counters["cpu_ms"] =
        cpuMs / std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["draws"] = draws;
    state.SetLabel(room + (quality ? " (Default)" : " (Low)") + (home ? ", home screen" : "") +
                   (flashlight ? ", flashlight on" : "") +
                   (ratio < 1.0f ? ", world at " + std::to_string(Screen::width()) + "x" +
                                       std::to_string(Screen::height())
                                 : std::string()));
    Time::SetTimeScale(1.0f);
    Engine::Shutdown();
}
void Level(benchmark::State& state) {
    Run(state, false);
}
void HomeScreen(benchmark::State& state) {
    Run(state, true);
}
// Loading the game's scene with a room as the level and drawing its first frame: every mesh
// file and picture read again (the caches emptied) and uploaded, as on the game's first start.
// Aim: at most 300 ms. The shaders the room needs are compiled before the timed loads.
void RoomLoad(benchmark::State& state) {
    if (!StartOnce()) {
        state.SkipWithError("no OpenGL context offscreen");
        return;
    }
    Screen::SetResolution(1280, 720);
    DesktopApp::renderer()->SetOutputSize(1280, 720);
    quill::DynamicResolution::ResetRun();
    const auto load = [&state] {
        MeshAsset::ClearCache();
        DesktopApp::renderer()->ForgetPictures();
        std::string error;
        if (!Engine::LoadScene("game.json", &error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        quill::GameManager::instance->level = static_cast<int>(state.range(0));
        Engine::Frame(kFrame);
        DesktopRenderer::Finish();
        return true;
    };
    if (!load()) return;
    for (auto _ : state)
        if (!load()) break;
    state.SetLabel("level " + std::to_string(state.range(0)));
    Engine::Shutdown();
}
void Flashlight(benchmark::State& state) {
    Run(state, false, 1.0f, true);
}
// The steps of the dynamic resolution: the size of the first start, 0.82 of it, and the floor.
void LoweredResolution(benchmark::State& state) {
    Run(state, false, static_cast<float>(state.range(2)) / 100.0f);
}
// Every room, each at both quality levels, as it starts and with the flashlight on (the
// shadow map and the dust motes at the default level), and loaded.
[[maybe_unused]] const bool registered = [] {
    const int levels = LevelCount();
    if (levels == 0) std::fprintf(stderr, "game.json names no level; no room is measured\n");
    std::vector<std::int64_t> numbers;
    for (int level = 0; level < levels; ++level) numbers.push_back(level);
    for (const auto& [name, run] :
         {std::pair{"Level", &Level}, std::pair{"Flashlight", &Flashlight}})
        benchmark::RegisterBenchmark(name, run)
            ->ArgsProduct({numbers, {0, 1}})
            ->ArgNames({"level", "quality"})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            // A fixed count: the warm-up of each run costs more than the timed frames.
            ->Iterations(120);
    benchmark::RegisterBenchmark("RoomLoad", &RoomLoad)
        ->ArgsProduct({numbers})
        ->ArgName("level")
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
    return true;
}();
BENCHMARK(HomeScreen)
    ->ArgsProduct({{2}, {0, 1}})
    ->ArgNames({"level", "quality"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);
BENCHMARK(LoweredResolution)
    ->ArgsProduct({{2}, {1}, {100, 82, 69}})
    ->ArgNames({"level", "quality", "percent"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The gallery's viewer on Lina's sketch with 200 strokes of 500 points drawn over it.
void MediaViewer(benchmark::State& state) {
    if (!StartOnce()) {
        state.SkipWithError("no OpenGL context offscreen");
        return;
    }
    Screen::SetResolution(1280, 720);
    std::string error;
    if (!Engine::LoadScene("game.json", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine::Frame(kFrame);
    quill::UIManager::instance->LevelStart();
    for (int i = 0; i < 90; ++i) Engine::Frame(0.1f);
    quill::PhoneOS::instance->RunApp("Media");
    for (int i = 0; i < 10; ++i) Engine::Frame(0.1f);
    quill::AppMedia::instance->SendMediaFile("lina_sketch.png");
    quill::AppMedia::instance->ViewMediaFile("lina_sketch.png");
    for (int i = 0; i < 20; ++i) Engine::Frame(0.1f);
    GameObject* viewer = Engine::scene()->Find("/Phone/Apps/Media/viewer");
    auto* drawing = viewer ? viewer->GetComponent<quill::Drawing>() : nullptr;
    if (!drawing || !drawing->drawArea || !drawing->brush) {
        state.SkipWithError("the bundled game has no drawable viewer");
        return;
    }
    const Rect r = RectTransform::Of(drawing->drawArea.get())->rect();
    const int strokes = static_cast<int>(state.range(0));
    for (int s = 0; s < strokes; ++s) {
        GameObject* stroke = Instantiate(drawing->brush.get(), drawing->drawArea.get());
        stroke->SetActive(true);
        auto* line = stroke->GetComponent<LineRenderer>();
        line->positions.clear();
        const float cx = r.xMin() + r.width * (0.15f + 0.7f * static_cast<float>(s % 20) / 19.0f);
        const float cy = r.yMin() + r.height * (0.15f + 0.7f * static_cast<float>(s / 20) / 9.0f);
        for (int p = 0; p < 500; ++p) {
            const float t = static_cast<float>(p) * 0.05f;
            line->positions.push_back(
                {cx + std::cos(t) * (20.0f + t), cy + std::sin(t * 1.3f) * 25.0f, 0.0f});
        }
    }
    Engine::Frame(kFrame);
    DesktopRenderer::Finish();
    Time::SetTimeScale(0.0f);
    timespec c0;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
    for (auto _ : state) {
        Engine::Frame(kFrame);
        DesktopRenderer::Finish();
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    timespec c1;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
    const double cpuMs = (c1.tv_sec - c0.tv_sec) * 1e3 + (c1.tv_nsec - c0.tv_nsec) / 1e6;
    state.counters["cpu_ms"] =
        cpuMs / std::max<double>(1.0, static_cast<double>(state.iterations()));
    state.counters["draws"] = DesktopApp::renderer()->drawCalls();
    Time::SetTimeScale(1.0f);
    Engine::Shutdown();
}
BENCHMARK(MediaViewer)
    ->ArgName("strokes")
    ->Arg(0)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace quill::platform
