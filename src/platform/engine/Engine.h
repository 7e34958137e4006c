// The frame loop and the scene's life: loading, restarting, and the hooks through which the
// input, physics and render modules join each frame in the fixed order.
#pragma once

#include <functional>
#include <string>

namespace quill::platform {

class Scene;

enum class FrameStage {
    Input,     // backend input, then the event system's pointer routing
    Triggers,  // trigger-volume enter/exit
    Render,    // visibility callbacks and drawing
};

class Engine {
public:
    // Replaces the running scene; false (with `error`) when the file is unusable.
    static bool LoadScene(const std::string& file, std::string* error = nullptr);
    static Scene* scene();
    // An empty scene in place of the running one (tools and tests).
    static Scene& NewScene();

    // One frame lasting `unscaledDelta` real seconds:
    // input, triggers, Start, Update, timers and routines, tweens, LateUpdate, render,
    // end-of-frame routines, deferred destroys.
    static void Frame(float unscaledDelta);

    // Rebuilds the scene from its file at the end of the current frame (or now, between frames).
    static void Restart();
    // Ends the scene and everything scheduled; process-wide state is reset by the caller.
    static void Shutdown();

    static void AddStage(FrameStage stage, std::function<void()> hook);
    // Called on Shutdown: modules drop what belonged to the scene (bodies, sources, canvases).
    static void AddSceneEndHook(std::function<void()> hook);
    // Called when the app restarts: modules forget process-wide state.
    static void AddAppResetHook(std::function<void()> hook);
    static void ResetApp();
};

}  // namespace quill::platform
