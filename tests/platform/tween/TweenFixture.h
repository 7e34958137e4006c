// Every tween test starts and ends with an empty manager, and steps time in fixed frames.
#pragma once

#include <gtest/gtest.h>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace quill::platform {

class TweenFixture : public ::testing::Test {
public:
    // A float tweened through a getter and setter, the way a component exposes one.
    static Tween FloatTo(float& value, float end, float duration) {
        return Tween::To<float>([&value] { return value; }, [&value](const float& v) { value = v; },
                                end, duration);
    }

protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }

    // One frame of `seconds`, scaled and unscaled alike, `frames` times.
    static void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) TweenManager::Update(seconds, seconds);
    }

private:
    static void Clear() {
        TweenManager::KillAll();
        TweenManager::Update(0.0f, 0.0f);
    }
};

}  // namespace quill::platform
