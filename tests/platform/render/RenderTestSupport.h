// Shared by the render tests: a fresh scene on a 1600 x 900 screen, cameras and renderers made
// in one line, and vectors compared within a tolerance.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/EngineTestSupport.h"
#include "platform/math/MathTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace quill::platform::testing {

// Compares component by component, so the tolerance applies to each axis and not to the distance.
// Returning an AssertionResult lets a failing EXPECT_TRUE print both vectors instead of just
// "false".
inline ::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected,
                                       float within = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        if (Mathf::Abs(actual[i] - expected[i]) > within) {
            return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not "
                                                 << ::testing::PrintToString(expected);
        }
    }
    return ::testing::AssertionSuccess();
}

class RenderTest : public EngineTest {
protected:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 900;

    void SetUp() override {
        EngineTest::SetUp();
        // Runs after the base set-up, so a test starts with this size whatever that set-up leaves
        // behind.
        Screen::SetResolution(kWidth, kHeight);
    }

    // The default tag makes the new camera a candidate for Camera::main(), so a second camera in a
    // test should be given another tag. Position and angles are in world space.
    Camera* MakeCamera(const std::string& name, const Vector3& position = Vector3::zero,
                       const Vector3& euler = Vector3::zero,
                       const std::string& tag = "MainCamera") {
        Camera* camera = Make<Camera>(name);
        camera->gameObject()->tag = tag;
        camera->transform()->SetPosition(position);
        camera->transform()->SetEulerAngles(euler);
        return camera;
    }

    // R is a component type that Make can create. The position is set after creation, so code that
    // runs while the component is created does not see it yet.
    template <class R>
    R* MakeAt(const std::string& name, const Vector3& position) {
        R* renderer = Make<R>(name);
        renderer->transform()->SetPosition(position);
        return renderer;
    }
};

}  // namespace quill::platform::testing
