// 1,000 ray casts against a scene of 1,000 colliders (boxes, spheres and capsules, some turned,
// a third of them under moving-furniture parents), per benchmark iteration. Each runs with
// shapes following transforms before every cast (the default) and with shapes synced once per
// 1,000 casts: in a still scene, and with a piece of furniture turning before every cast.
//
// Then one frame of the block game with a block held and dragged to and fro (the pointer into
// the world, the move along the block's axis, the 2D step that stops it at its neighbours, the
// win test): on a 6 x 6 board of 16 blocks and 4 walls, and on boards of N colliders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "phone/apps/BlocksGame.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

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

// A board of `count` colliders: 4 walls round a square of unit cells, blocks of one or two
// cells filling every other cell (sideways and upright in turn); the held block in the
// bottom-left corner with room to move right and up.
GameObject* BuildBoard(int count, Rigidbody2D*& held) {
    Scene& scene = Engine::NewScene();
    const int side = std::max(6, static_cast<int>(std::ceil(std::sqrt(2.0 * (count - 4)))));
    GameObject* camera = scene.CreateGameObject("BlocksCamera");
    camera->transform()->SetPosition({0, 0, -10});
    auto* lens = camera->AddComponent<Camera>();
    lens->orthographic = true;
    lens->orthographicSize = static_cast<float>(side) * 0.5f + 1.0f;
    GameObject* root = scene.CreateGameObject("Blocks");
    auto* game = root->AddComponent<quill::BlocksGame>();
    game->camera = lens;
    const float half = static_cast<float>(side) * 0.5f;
    const auto add = [&](const char* name, float x, float y, Vector2 size, bool body) {
        GameObject* object = scene.CreateGameObject(name, root->transform());
        object->transform()->SetPosition({x, y, 0});
        object->AddComponent<BoxCollider2D>()->size = size;
        if (body) object->AddComponent<Rigidbody2D>();
        return object;
    };
    add("wall", -half - 0.25f, 0, {0.5f, 2 * half + 1}, false);
    add("wall", half + 0.25f, 0, {0.5f, 2 * half + 1}, false);
    add("wall", 0, -half - 0.25f, {2 * half + 1, 0.5f}, false);
    add("wall", 0, half + 0.25f, {2 * half + 1, 0.5f}, false);
    GameObject* target = add("target_block", -half + 0.5f, -half + 0.5f, {0.96f, 0.96f}, true);
    game->targetBlock = target->transform();
    held = target->GetComponent<Rigidbody2D>();
    int placed = 5;
    for (int row = 0; row < side && placed < count; ++row) {
        for (int column = (row + 1) % 2; column < side && placed < count; column += 2) {
            if (row < 2 && column < 2) continue;
            add(row % 2 ? "block_vertical" : "block_horizontal",
                -half + 0.5f + static_cast<float>(column), -half + 0.5f + static_cast<float>(row),
                {0.96f, 0.96f}, true);
            ++placed;
        }
    }
    return camera;
}

// The held block is pushed right and up and pulled back, frame by frame, so that it meets its
// neighbours and slides along them.
void HeldBlockFrames(benchmark::State& state, int count) {
    Rigidbody2D* held = nullptr;
    GameObject* camera = BuildBoard(count, held);
    Engine::Frame(1.0f / 60.0f);
    const Vector3 grab = camera->GetComponent<Camera>()->WorldToScreenPoint(
        {held->position().x, held->position().y, 0});
    Input::SetPointer({grab.x, grab.y});
    Input::SetButton(0, true);
    Engine::Frame(1.0f / 60.0f);
    int frame = 0;
    for (auto _ : state) {
        const float swing = static_cast<float>((frame++ / 20) % 2 ? -30 : 30);
        const Vector2 pointer = Input::mousePosition();
        Input::SetPointer({pointer.x + swing, pointer.y + swing * 0.5f});
        Engine::Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(held->position());
    }
    state.SetComplexityN(count);
    Input::SetButton(0, false);
    Engine::Shutdown();
}

void HeldBlockOnASixBySixBoard(benchmark::State& state) {
    HeldBlockFrames(state, 20);
}
void HeldBlockAmongColliders(benchmark::State& state) {
    HeldBlockFrames(state, static_cast<int>(state.range(0)));
}

}  // namespace
}  // namespace quill::platform

BENCHMARK(quill::platform::HeldBlockOnASixBySixBoard)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(quill::platform::HeldBlockAmongColliders)
    ->RangeMultiplier(2)
    ->Range(250, 2000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
BENCHMARK(quill::platform::RaycastsFollowingTransforms)->Unit(benchmark::kMillisecond);
BENCHMARK(quill::platform::RaycastsSyncedOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(quill::platform::RaycastsFollowingTurningFurniture)->Unit(benchmark::kMillisecond);
BENCHMARK(quill::platform::RaycastsSyncedOnceTurningFurniture)->Unit(benchmark::kMillisecond);
