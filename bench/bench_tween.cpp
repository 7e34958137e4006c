// One frame of the tween manager with 1,000 running float tweens, each writing into an array.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/tween/EaseFunction.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

using namespace quill::platform;

namespace {

constexpr int tweenCount = 1000;
constexpr int easeCount = static_cast<int>(Ease::InOutBounce) + 1;

void TweenManagerUpdate(benchmark::State& state) {
    std::vector<float> values(tweenCount, 0.0f);
    for (int i = 0; i < tweenCount; ++i) {
        float* value = &values[i];
        // Endless yoyo loops keep every tween running however many frames the benchmark takes;
        // the eases cycle through every family.
        Tween::To<float>([value] { return *value; }, [value](const float& v) { *value = v; }, 1.0f,
                         2.0f)
            .SetEase(static_cast<Ease>(i % easeCount))
            .SetLoops(-1, LoopType::Yoyo);
    }
    constexpr float frame = 1.0f / 60.0f;
    for (auto _ : state) {
        TweenManager::Update(frame, frame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.counters["tweens"] = static_cast<double>(TweenManager::ActiveCount());
    TweenManager::KillAll();
    TweenManager::Update(0.0f, 0.0f);
}

}  // namespace

BENCHMARK(TweenManagerUpdate)->Unit(benchmark::kMicrosecond);
