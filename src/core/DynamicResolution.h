// Measures the frame rate and lowers or raises the render resolution when the game runs too
// slowly or has room to spare; its readings also drive the game manager's quality switch. The
// sizes it has chosen outlive a scene reload, so a pending size is applied at the next start.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace quill {

class DynamicResolution : public platform::Behaviour {
public:
    static inline platform::Ref<DynamicResolution> instance;

    bool EnableText = true;
    bool log = true;
    bool DisableResolutionChangesAndEvaluation = false;
    float StartingRatioOverride = 1.0f;
    bool StaticResolution = false;
    bool BasedOnSceneAvg = true;
    int InvokeRecursively = 1;
    bool OnlyOnSceneChange = true;
    int InferiorFpsLimit = 29;
    int SuperiorFpsLimit = 49;
    int TargetFps = 60;

    static constexpr float startingPeriod = 0.5f;
    static constexpr float regimePeriod = 2.0f;
    static constexpr float avgFpsStartPeriod = 2.0f;
    static constexpr const char* display =
        "{0} FPS - {8} Avg FPS\nResolution at next refresh: {1}x{2}\nOriginal resolution: "
        "{3}x{4}\nCurrent res and modifier: {5}x{6} * {7}";

    int currentFps = 0;
    int currentAvgFps = 0;

    // What lasts for the whole run of the app, across scene loads.
    static inline float fpsMeasurePeriod = 0.0f;
    static inline int originalwidth = 0;
    static inline int originalheight = 0;
    static inline int currentwidth = 0;
    static inline int currentheight = 0;
    static inline int lastSceneAvgFps = 0;
    static bool resized() { return resized_; }
    static void SetResized(bool value) { resized_ = value; }

    void refreshResolution();
    void resize(int width, int height);
    void updateOverlay();
    // The overlay as the options or the debug key switch it.
    void ShowOverlay(bool shown);
    // True once a measuring period has closed: before that the readings say nothing.
    bool HasReadings() const { return measured_; }

    // A fresh start of the app: no screen recorded, nothing chosen.
    static void ResetRun();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float Ratio() const { return resized_ ? 1.0f : StartingRatioOverride; }
    void RecordScreen();
    void CheckStartingRatio();
    void ApplyStartingSize(float ratio);
    void ClosePeriod(float now);
    void UpdateAverage();
    void ShowReadings();
    void ScheduleRefresh();

    static inline bool resized_ = false;

    int fpsAccumulator = 0;
    int avgFpsAccumulator = 0;
    float fpsNextPeriod = 0.0f;
    bool startAvg = false;
    int minimalwidth = 0;
    int minimalheight = 0;
    platform::Ref<platform::Text> text;
    bool measured_ = false;
    // Real time lost to stalls, left out of the scene average.
    float stalledSeconds_ = 0.0f;
};

}  // namespace quill
