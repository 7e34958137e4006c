// Game time for the one scene that runs: scaled and unscaled deltas and totals, the time
// scale, frame count and the requested frame rate. Written only by the frame loop.
#pragma once

namespace quill::platform {

namespace detail {
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double levelLoadTime = 0.0;
    double levelLoadRealtime = 0.0;
    int frameCount = 0;
    float timeScale = 1.0f;
    int targetFrameRate = -1;
};
}  // namespace detail

class Time {
public:
    static float deltaTime() { return state.deltaTime; }
    static float unscaledDeltaTime() { return state.unscaledDeltaTime; }
    static float time() { return static_cast<float>(state.time); }
    static float unscaledTime() { return static_cast<float>(state.unscaledTime); }
    static double timeAsDouble() { return state.time; }
    static double unscaledTimeAsDouble() { return state.unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(state.unscaledTime); }
    static float timeSinceLevelLoad() {
        return static_cast<float>(state.time - state.levelLoadTime);
    }
    // Real seconds since the scene was loaded, whatever the time scale did meanwhile.
    static float realtimeSinceLevelLoad() {
        return static_cast<float>(state.unscaledTime - state.levelLoadRealtime);
    }
    static int frameCount() { return state.frameCount; }
    static float timeScale() { return state.timeScale; }
    static void SetTimeScale(float scale) { state.timeScale = scale < 0.0f ? 0.0f : scale; }
    static int targetFrameRate() { return state.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state.targetFrameRate = fps; }

    // Frame loop only: start a frame that lasted `unscaledDelta` real seconds.
    static void BeginFrame(float unscaledDelta);
    // Frame loop only: a scene was (re)loaded now.
    static void MarkLevelLoad() {
        state.levelLoadTime = state.time;
        state.levelLoadRealtime = state.unscaledTime;
    }
    // Process start or app restart: everything back to zero.
    static void Reset() { state = State{}; }

private:
    using State = detail::TimeState;
    static inline State state{};
};

inline void Time::BeginFrame(float unscaledDelta) {
    state.unscaledDeltaTime = unscaledDelta;
    state.deltaTime = unscaledDelta * state.timeScale;
    state.unscaledTime += unscaledDelta;
    state.time += state.deltaTime;
    ++state.frameCount;
}

}  // namespace quill::platform
