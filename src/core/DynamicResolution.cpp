/*
 * Measures the frame rate and makes the screen size smaller when the rate is low and larger again
 * when it recovers. Update counts frames and closes one period at a time; refreshResolution, which
 * schedules its own next call, turns the readings into a size step. The recorded sizes, the last
 * average and resized_ outlive the component, so a size chosen in one scene carries over into the
 * next until ResetRun clears them. With OnlyOnSceneChange a step is only stored, and a later Start
 * applies it.
 */
#include "core/DynamicResolution.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace quill {

using namespace platform;

namespace {

constexpr const char* kOverlayKey = "F2";
constexpr float kLargestRatio = 4.0f;

[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { DynamicResolution::ResetRun(); });
    return true;
}();

// Float arithmetic on purpose: 0.82 × 2400 lands on 1968, as the steps are tuned for.
int Scaled(float factor, int size) {
    return static_cast<int>(factor * static_cast<float>(size));
}

}  // namespace

// ScheduleRefresh passes the name "refreshResolution" to Invoke, so the two strings have to change
// together.
QUILL_TYPE(DynamicResolution, Behaviour) {
    type.Field("EnableText", &DynamicResolution::EnableText)
        .Field("log", &DynamicResolution::log)
        .Field("DisableResolutionChangesAndEvaluation",
               &DynamicResolution::DisableResolutionChangesAndEvaluation)
        .Field("StartingRatioOverride", &DynamicResolution::StartingRatioOverride)
        .Field("StaticResolution", &DynamicResolution::StaticResolution)
        .Field("BasedOnSceneAvg", &DynamicResolution::BasedOnSceneAvg)
        .Field("InvokeRecursively", &DynamicResolution::InvokeRecursively)
        .Field("OnlyOnSceneChange", &DynamicResolution::OnlyOnSceneChange)
        .Field("InferiorFpsLimit", &DynamicResolution::InferiorFpsLimit)
        .Field("SuperiorFpsLimit", &DynamicResolution::SuperiorFpsLimit)
        .Field("TargetFps", &DynamicResolution::TargetFps)
        .Field("currentFps", &DynamicResolution::currentFps)
        .Field("currentAvgFps", &DynamicResolution::currentAvgFps)
        .Method("refreshResolution", &DynamicResolution::refreshResolution)
        .Method("updateOverlay", &DynamicResolution::updateOverlay)
        .Method("ShowOverlay", &DynamicResolution::ShowOverlay);
}

void DynamicResolution::ResetRun() {
    instance = nullptr;
    fpsMeasurePeriod = 0.0f;
    originalwidth = originalheight = 0;
    currentwidth = currentheight = 0;
    lastSceneAvgFps = 0;
    resized_ = false;
}

void DynamicResolution::Awake() {
    instance = this;
}

void DynamicResolution::OnDestroy() {
    // Another component may already have taken over instance, which must then be left alone.
    if (instance.get() == this) instance = nullptr;
}

void DynamicResolution::Start() {
    gameObject()->SetActive(!DisableResolutionChangesAndEvaluation);
    if (DisableResolutionChangesAndEvaluation) return;
    // This comes first because it sets fpsMeasurePeriod, from which the end of the first period is
    // worked out, and the sizes that ApplyStartingSize uses.
    RecordScreen();
    CheckStartingRatio();
    const float ratio = Ratio();
    fpsNextPeriod = Time::realtimeSinceStartup() + fpsMeasurePeriod;
    text = GetComponent<Text>();
    ShowReadings();
    ApplyStartingSize(ratio);
    if (StaticResolution) return;
    if (InvokeRecursively == -1 || InvokeRecursively > 0) ScheduleRefresh();
}

void DynamicResolution::RecordScreen() {
    fpsMeasurePeriod = startingPeriod;
    // Zero means not yet recorded, so only the first start of a run reads the screen; a later one
    // could find it already reduced. A 1920x1080 screen gets a floor of 1324x745.
    if (originalwidth == 0) originalwidth = Screen::width();
    if (originalheight == 0) originalheight = Screen::height();
    if (currentwidth == 0) currentwidth = originalwidth;
    if (currentheight == 0) currentheight = originalheight;
    minimalwidth = Scaled(0.69f, originalwidth);
    minimalheight = Scaled(0.69f, originalheight);
}

// A ratio from the scene that is no size factor would make no screen size.
void DynamicResolution::CheckStartingRatio() {
    // Written as a test for good values so that NaN, which fails both comparisons, also ends up as
    // 1.
    if (StartingRatioOverride > 0.0f && StartingRatioOverride <= kLargestRatio) return;
    Log::Info("{}: StartingRatioOverride {} is not a ratio between 0 and {}; 1 is used",
              Scene::PathOf(gameObject()), StartingRatioOverride, kLargestRatio);
    StartingRatioOverride = 1.0f;
}

// The first start of a run takes the starting ratio; a later one applies what the last scene
// chose. The size in use is remembered as the one every later step scales from.
void DynamicResolution::ApplyStartingSize(float ratio) {
    if (ratio == 1.0f || (resized_ && !StaticResolution)) {
        if (!resized_ || !OnlyOnSceneChange) return;
        // Clearing the old average makes refreshResolution judge this scene by its own rate.
        lastSceneAvgFps = 0;
        if (currentwidth != Screen::width() || currentheight != Screen::height())
            resize(currentwidth, currentheight);
        return;
    }
    currentwidth = Scaled(ratio, currentwidth);
    currentheight = Scaled(ratio, currentheight);
    resize(currentwidth, currentheight);
}

void DynamicResolution::ScheduleRefresh() {
    Invoke("refreshResolution", regimePeriod);
}

void DynamicResolution::Update() {
    if (Input::GetKeyDown(kOverlayKey)) ShowOverlay(!EnableText);
    ++fpsAccumulator;
    ++avgFpsAccumulator;
    const float now = Time::realtimeSinceStartup();
    if (now <= fpsNextPeriod) return;
    ClosePeriod(now);
}

void DynamicResolution::ClosePeriod(float now) {
    // With a period of 0.5 s due at 10.0, closing at 10.1 is normal and closing at 10.5 is a
    // stall, which adds 1.0 s to stalledSeconds_. Its frames leave the average too, so time and
    // frames still match.
    if (now >= fpsNextPeriod + fpsMeasurePeriod) {
        // A stall (a long frame, time in the background) says nothing about the game's pace:
        // its period is dropped and measuring starts again from now.
        stalledSeconds_ += now - (fpsNextPeriod - fpsMeasurePeriod);
        avgFpsAccumulator -= fpsAccumulator;
        fpsAccumulator = 0;
        fpsNextPeriod = now + fpsMeasurePeriod;
        return;
    }
    const int rate = static_cast<int>(static_cast<float>(fpsAccumulator) / fpsMeasurePeriod);
    // Set from the first period that is slower than the one before it; until then UpdateAverage
    // just follows the current rate.
    if (rate < currentFps) startAvg = true;
    currentFps = rate;
    fpsAccumulator = 0;
    // Added to the due time, not to now, so that small delays do not build up.
    fpsNextPeriod += fpsMeasurePeriod;
    measured_ = true;
    if (BasedOnSceneAvg) UpdateAverage();
    ShowReadings();
}

// Real time since the load, so that slow motion or a paused game do not bend the average.
void DynamicResolution::UpdateAverage() {
    const float seconds = Time::realtimeSinceLevelLoad() - stalledSeconds_;
    if (startAvg && seconds > avgFpsStartPeriod) {
        currentAvgFps = static_cast<int>(static_cast<float>(avgFpsAccumulator) / seconds);
        lastSceneAvgFps = currentAvgFps;
        return;
    }
    currentAvgFps = currentFps;
    // Rewrites the count as if the scene had run at this rate all along, so slow early frames do
    // not weigh on the average. 8 s at 50 gives 400; 60 more frames in the next 2 s then give 460
    // / 10 = 46.
    avgFpsAccumulator = static_cast<int>(seconds * static_cast<float>(currentFps));
}

void DynamicResolution::ShowReadings() {
    if (EnableText) {
        updateOverlay();
    } else if (text) {
        text->text.clear();
    }
}

void DynamicResolution::ShowOverlay(bool shown) {
    EnableText = shown;
    ShowReadings();
}

void DynamicResolution::refreshResolution() {
    const int rate =
        BasedOnSceneAvg ? (lastSceneAvgFps > 0 ? lastSceneAvgFps : currentAvgFps) : currentFps;
    bool changed = false;
    // A rate of 0 may mean that nothing has been measured yet, so it must not shrink the screen.
    if (rate >= 1 && rate < InferiorFpsLimit && currentheight > minimalheight) {
        // The first step is larger than later ones: 2400x1080 goes to 1968x885, then to 1810x814.
        const float factor = resized_ ? 0.92f : 0.82f;
        currentwidth = std::max(Scaled(factor, currentwidth), minimalwidth);
        currentheight = std::max(Scaled(factor, currentheight), minimalheight);
        if (!OnlyOnSceneChange) resize(currentwidth, currentheight);
        changed = true;
    } else if (resized_ && rate >= SuperiorFpsLimit && currentheight < originalheight) {
        currentheight = std::min(originalheight, Scaled(1.1f, currentheight));
        currentwidth = std::min(originalwidth, Scaled(1.1f, currentwidth));
        if (!OnlyOnSceneChange) resize(currentwidth, currentheight);
        changed = true;
    }
    // Set even when the size stayed the same, so after the first check of a run only the smaller
    // steps are taken.
    resized_ = true;
    // Only real changes use up the count, and -1 is never counted down, so it repeats for good.
    if (InvokeRecursively > 0 && changed) --InvokeRecursively;
    if (InvokeRecursively == -1 || InvokeRecursively > 0) ScheduleRefresh();
}

// The window mode stays as it is: a resolution step must not throw a windowed player into
// full screen.
void DynamicResolution::resize(int width, int height) {
    Log::Write(fmt::format("resizing to {}x{}", width, height));
    Screen::SetResolution(width, height, Screen::fullScreen(), TargetFps);
    resized_ = true;
}

void DynamicResolution::updateOverlay() {
    // The template and the text added to it form one format string, so added text must hold no
    // braces.
    std::string format = display;
    format += "\nMode: ";
    format += OnlyOnSceneChange ? "only at scene change" : "can change during scene";
    format += " ";
    format += InvokeRecursively == -1 ? std::string("recursively")
                                      : fmt::format("{} times\n      ", InvokeRecursively);
    if (BasedOnSceneAvg) format += "based on scene average";
    const std::string overlay =
        fmt::format(fmt::runtime(format), currentFps, currentwidth, currentheight, originalwidth,
                    originalheight, Screen::width(), Screen::height(), Ratio(), currentAvgFps);
    if (text) text->text = overlay;
    if (log) Log::Write(overlay);
}

}  // namespace quill
