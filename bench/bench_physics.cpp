// 1,000 ray casts against a scene of 1,000 colliders (boxes, spheres and capsules, some turned,
// a third of them under moving-furniture parents), per benchmark iteration. Each runs with
// shapes following transforms before every cast (the default) and with shapes synced once per
// 1,000 casts: in a still scene, and with a piece of furniture turning before every cast.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

namespace quill::platform {
namespace {

constexpr int kColliders = 1000;
constexpr int kRays = 1000;

struct Setup {
    std::vector<Ray> rays;
    std::vector<Transform*> furniture;
};

Setup BuildScene() {
    Scene& scene = Engine::NewScene();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-50, 50), y(0, 20), size(0.3f, 3.0f), angle(0, 360);
    std::vector<Transform*> parents;
    for (int i = 0; i < kColliders / 3; ++i) {
        GameObject* parent = scene.CreateGameObject("furniture");
        parent->transform()->SetPosition({x(random), y(random), x(random)});
        parent->transform()->SetEulerAngles({0, angle(random), 0});
        parents.push_back(parent->transform());
    }
    for (int i = 0; i < kColliders; ++i) {
        const bool nested = i < kColliders / 3;
        GameObject* object = scene.CreateGameObject("collider", nested ? parents[i] : nullptr);
        object->transform()->SetLocalPosition(nested ? Vector3(0, 1, 0)
                                                     : Vector3(x(random), y(random), x(random)));
        object->transform()->SetLocalEulerAngles({angle(random), angle(random), 0});
        switch (i % 3) {
            case 0:
                object->AddComponent<BoxCollider>()->SetSize(
                    {size(random), size(random), size(random)});
                break;
            case 1:
                object->AddComponent<SphereCollider>()->SetRadius(size(random) * 0.5f);
                break;
            default: {
                auto* capsule = object->AddComponent<CapsuleCollider>();
                capsule->SetRadius(size(random) * 0.3f);
                capsule->SetHeight(size(random) * 2);
                break;
            }
        }
    }
    std::uniform_real_distribution<float> unit(-1, 1);
    Setup setup;
    for (int i = 0; i < kRays; ++i) {
        setup.rays.emplace_back(Vector3(x(random), y(random), x(random)),
                                Vector3(unit(random), unit(random) * 0.3f, unit(random)));
    }
    setup.furniture = std::move(parents);
    return setup;
}

void Rays(benchmark::State& state, bool autoSync, bool moving) {
    const Setup setup = BuildScene();
    Physics::autoSyncTransforms = autoSync;
    Physics::SyncTransforms();
    int hits = 0;
    size_t turned = 0;
    for (auto _ : state) {
        hits = 0;
        for (const Ray& ray : setup.rays) {
            if (moving) setup.furniture[turned++ % setup.furniture.size()]->Rotate({0, 1, 0});
            RaycastHit hit;
            hits += Physics::Raycast(ray, hit) ? 1 : 0;
            benchmark::DoNotOptimize(hit.distance);
        }
        if (!autoSync) Physics::SyncTransforms();
    }
    state.counters["hits"] = hits;
    state.SetItemsProcessed(state.iterations() * kRays);
    Physics::autoSyncTransforms = true;
    Engine::Shutdown();
}

void RaycastsFollowingTransforms(benchmark::State& state) {
    Rays(state, true, false);
}
void RaycastsSyncedOnce(benchmark::State& state) {
    Rays(state, false, false);
}
void RaycastsFollowingTurningFurniture(benchmark::State& state) {
    Rays(state, true, true);
}
void RaycastsSyncedOnceTurningFurniture(benchmark::State& state) {
    Rays(state, false, true);
}

}  // namespace
}  // namespace quill::platform

BENCHMARK(quill::platform::RaycastsFollowingTransforms)->Unit(benchmark::kMillisecond);
BENCHMARK(quill::platform::RaycastsSyncedOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(quill::platform::RaycastsFollowingTurningFurniture)->Unit(benchmark::kMillisecond);
BENCHMARK(quill::platform::RaycastsSyncedOnceTurningFurniture)->Unit(benchmark::kMillisecond);
