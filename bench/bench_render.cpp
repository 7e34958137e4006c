// Cost of the per-frame visibility pass and of the camera conversions used by pointer routing.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Visibility.h"

namespace quill::platform {
namespace {

// Renderers scattered around two cameras, about half of them in view; a few move each pass.
void VisibilityPass(benchmark::State& state) {
    Log::SetEcho(false);
    // The fixed seed scatters the renderers the same way on each run, so timings can be compared
    // between runs.
    Random::InitState(7);
    Scene& scene = Engine::NewScene();
    // Both cameras keep the position a new object gets and differ only in yaw, so they look in
    // opposite directions from one spot.
    for (float yaw : {0.0f, 180.0f}) {
        GameObject* eye = scene.CreateGameObject("Eye");
        eye->AddComponent<Camera>();
        eye->transform()->SetEulerAngles({0, yaw, 0});
    }
    std::vector<Transform*> moving;
    for (int i = 0; i < state.range(0); ++i) {
        auto* renderer = scene.CreateGameObject("R")->AddComponent<MeshRenderer>();
        renderer->transform()->SetPosition({Random::Range(-80.0f, 80.0f),
                                            Random::Range(-10.0f, 10.0f),
                                            Random::Range(-80.0f, 80.0f)});
        // One renderer in 50 moves: 20 of 1,000, or 200 of 10,000, so the share of moving objects
        // is the same at both sizes.
        if (i % 50 == 0) moving.push_back(renderer->transform());
    }
    // This pass runs before the timed loop, so the first look at the new scene isn't part of the
    // figure.
    Visibility::Update();
    float step = 1.0f;
    for (auto _ : state) {
        for (Transform* t : moving) t->SetPosition(t->position() + Vector3(step, 0, 0));
        // Flipping the sign sends the movers one unit out and one unit back. Without it they would
        // drift further with each iteration and the number in view would depend on how long the
        // benchmark ran.
        step = -step;
        Visibility::Update();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::Shutdown();
}
BENCHMARK(VisibilityPass)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void ScreenPointToRayAndBack(benchmark::State& state) {
    Scene& scene = Engine::NewScene();
    Camera* camera = scene.CreateGameObject("Eye")->AddComponent<Camera>();
    camera->transform()->SetPosition({1, 1.6f, -3});
    camera->transform()->SetEulerAngles({10, 30, 0});
    Vector2 pixel(960, 540);
    for (auto _ : state) {
        // The pixel is turned into a world point 5 along the ray and then back into screen space,
        // so one iteration covers one conversion each way.
        const Ray ray = camera->ScreenPointToRay(pixel);
        benchmark::DoNotOptimize(camera->WorldToScreenPoint(ray.GetPoint(5)));
    }
    Engine::Shutdown();
}
BENCHMARK(ScreenPointToRayAndBack);

}  // namespace
}  // namespace quill::platform
