// Drawing on a picture in the gallery's viewer, headless: a frame of the bundled game while the
// player strokes over 200 strokes of 500 points, and the cost of one more point as a stroke
// grows (amortised constant: a point is appended, the stroke is never copied).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "phone/PhoneOS.h"
#include "phone/apps/AppMedia.h"
#include "phone/apps/Drawing.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screen.h"
#include "platform/services/Preferences.h"
#include "platform/services/Storage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "presentation/UIManager.h"

namespace quill::platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kStrokes = 200;
constexpr int kPoints = 500;

// The bundled game with the sketch open in the viewer; null when it cannot be set up.
Drawing* OpenSketch(ScreenQuad& area) {
    Log::SetEcho(false);
    Storage::SetDataFolder(std::filesystem::temp_directory_path() / "quillmire-bench-drawing");
    Preferences::Reset();
    Storage::WriteAllText("save.dat", R"({"level":2})");
    Screen::SetResolution(1280, 720);
    std::string error;
    if (!Engine::LoadScene("game.json", &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return nullptr;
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
    if (!drawing || !drawing->drawArea) return nullptr;
    area = RectTransformUtility::ScreenQuadOf(RectTransform::Of(drawing->drawArea.get()));
    return drawing;
}

// Scribbles of `kPoints` points each, as a player's strokes are, spread over the area.
void FillStrokes(Drawing& drawing, const ScreenQuad& area, int strokes) {
    const Rect& r = area.rect;
    for (int s = 0; s < strokes; ++s) {
        GameObject* stroke = Instantiate(drawing.brush.get(), drawing.drawArea.get());
        stroke->SetActive(true);
        auto* line = stroke->GetComponent<LineRenderer>();
        line->positions.clear();
        const float cx = r.xMin() + r.width * (0.15f + 0.7f * static_cast<float>(s % 20) / 19.0f);
        const float cy = r.yMin() + r.height * (0.15f + 0.7f * static_cast<float>(s / 20) / 9.0f);
        for (int p = 0; p < kPoints; ++p) {
            const float t = static_cast<float>(p) * 0.05f;
            line->positions.push_back(
                {cx + std::cos(t) * (20.0f + t), cy + std::sin(t * 1.3f) * 25.0f, 0.0f});
        }
    }
    Engine::Frame(kFrame);
}

void StrokingFrame(benchmark::State& state) {
    ScreenQuad area;
    Drawing* drawing = OpenSketch(area);
    if (!drawing) {
        state.SkipWithError("the bundled game has no drawable viewer");
        return;
    }
    FillStrokes(*drawing, area, static_cast<int>(state.range(0)));
    const Vector2 centre = area.Center();
    Input::SetPointer(centre);
    Input::SetButton(0, true);
    Engine::Frame(kFrame);
    int frame = 0;
    for (auto _ : state) {
        // A circle round the area's centre: every frame moves, so every frame adds a point.
        const float a = static_cast<float>(++frame) * 0.07f;
        Input::SetPointer(centre + Vector2(std::cos(a), std::sin(a)) * 80.0f);
        Engine::Frame(kFrame);
    }
    state.counters["strokes"] = drawing->strokeCount();
    state.counters["points"] = drawing->currentLine() ? drawing->currentLine()->positionCount() : 0;
    Input::SetButton(0, false);
    Engine::Frame(kFrame);
    Engine::Shutdown();
}
BENCHMARK(StrokingFrame)->Arg(0)->Arg(kStrokes)->Unit(benchmark::kMicrosecond);

// `n` points added to one stroke through the drawing's own step; the time per point stays flat.
void AppendPoints(benchmark::State& state) {
    ScreenQuad area;
    Drawing* drawing = OpenSketch(area);
    if (!drawing) {
        state.SkipWithError("the bundled game has no drawable viewer");
        return;
    }
    const auto n = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        Input::SetPointer(area.Center());
        drawing->CreateBrush();
        state.ResumeTiming();
        for (int64_t i = 0; i < n; ++i)
            drawing->AddPoint({static_cast<float>(i % 300), static_cast<float>(i % 200), 0.0f});
        state.PauseTiming();
        drawing->Undo();
        Engine::Frame(kFrame);
        state.ResumeTiming();
    }
    state.SetComplexityN(n);
    Engine::Shutdown();
}
BENCHMARK(AppendPoints)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oN);

}  // namespace
}  // namespace quill::platform
