/*
 * Owns the one running scene and steps it through each frame in a fixed order. LoadScene and
 * NewScene both go through Shutdown before installing a fresh scene, so nothing scheduled by the
 * old one carries over. A restart asked for during a frame waits in a flag until that frame has
 * finished.
 */
#include "platform/engine/Engine.h"

#include <memory>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"

namespace quill::platform {

namespace {
struct State {
    std::unique_ptr<Scene> scene;
    // Indexed by the FrameStage value, so a new stage needs a larger array.
    std::vector<std::function<void()>> stages[3];
    std::vector<std::function<void()>> sceneEndHooks;
    std::vector<std::function<void()>> appResetHooks;
    bool inFrame = false;
    bool restartPending = false;
};
State& state() {
    static State s;
    return s;
}

void RunStage(FrameStage stage) {
    // A hook must not add to its own stage while it runs, as growing the vector would invalidate
    // this loop.
    for (auto& hook : state().stages[static_cast<int>(stage)]) hook();
}
}  // namespace

Scene* Engine::scene() {
    return state().scene.get();
}

void Engine::Shutdown() {
    State& s = state();
    if (s.scene) {
        // Moved out first, so that scene() already returns null while the old scene's objects are
        // being destroyed.
        std::unique_ptr<Scene> old = std::move(s.scene);
        old.reset();
    }
    Scene::SetActive(nullptr);
    RoutineScheduler::Clear();
    Scheduler::Clear();
    TweenManager::KillAll();
    for (auto& hook : s.sceneEndHooks) hook();
}

bool Engine::LoadScene(const std::string& file, std::string* error) {
    Shutdown();
    State& s = state();
    s.scene = std::make_unique<Scene>();
    Scene::SetActive(s.scene.get());
    Time::MarkLevelLoad();
    // On failure the old scene is already gone and the new one stays installed with whatever was
    // loaded.
    return SceneLoader::Load(*s.scene, file, error);
}

Scene& Engine::NewScene() {
    Shutdown();
    State& s = state();
    s.scene = std::make_unique<Scene>();
    Scene::SetActive(s.scene.get());
    Time::MarkLevelLoad();
    return *s.scene;
}

void Engine::Restart() {
    State& s = state();
    if (s.inFrame) {
        s.restartPending = true;
        return;
    }
    // Copied, because LoadScene destroys the scene that owns this string.
    const std::string file = s.scene ? s.scene->file : std::string();
    std::string error;
    if (!LoadScene(file, &error)) Log::Write(error);
}

void Engine::Frame(float unscaledDelta) {
    State& s = state();
    Time::BeginFrame(unscaledDelta);
    s.inFrame = true;
    RunStage(FrameStage::Input);
    RunStage(FrameStage::Triggers);
    if (Scene* scene = s.scene.get()) {
        scene->RunStarts();
        scene->RunUpdates();
    }
    Scheduler::Tick();
    RoutineScheduler::Tick();
    TweenManager::Update(Time::deltaTime(), Time::unscaledDeltaTime());
    // Fetched again, since an update, timer or tween may have replaced the scene and left the
    // earlier pointer dangling.
    if (Scene* scene = s.scene.get()) scene->RunLateUpdates();
    RunStage(FrameStage::Render);
    RoutineScheduler::TickEndOfFrame();
    if (Scene* scene = s.scene.get()) scene->FlushDestroys();
    // Must be cleared before Restart below, which would otherwise just set the pending flag again.
    s.inFrame = false;
    if (s.restartPending) {
        s.restartPending = false;
        Restart();
    }
}

void Engine::AddStage(FrameStage stage, std::function<void()> hook) {
    state().stages[static_cast<int>(stage)].push_back(std::move(hook));
}

void Engine::AddSceneEndHook(std::function<void()> hook) {
    state().sceneEndHooks.push_back(std::move(hook));
}

void Engine::AddAppResetHook(std::function<void()> hook) {
    state().appResetHooks.push_back(std::move(hook));
}

void Engine::ResetApp() {
    Shutdown();
    Time::Reset();
    for (auto& hook : state().appResetHooks) hook();
}

}  // namespace quill::platform
