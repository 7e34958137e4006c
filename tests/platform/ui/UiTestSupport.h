// Shared by the UI tests: an 800x600 screen, scenes from JSON text, and the pointer driven
// the way the headless runner drives it (one frame per change).
#pragma once

#include <string>

#include "../engine/EngineTestSupport.h"
#include "platform/engine/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace quill::platform::testing {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(800, 600);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::SetResolution(1920, 1080);
    }

    // `objects` is the JSON array of a scene file's objects.
    void Load(const std::string& objects) {
        std::string error;
        ASSERT_TRUE(SceneLoader::LoadText(*scene, R"({"objects": )" + objects + "}", "ui-test.json",
                                          &error))
            << error;
    }
    GameObject* Find(const std::string& path) { return scene->Find(path); }
    RectTransform* RectOf(const std::string& path) {
        GameObject* object = Find(path);
        return object ? RectTransform::Of(object->transform()) : nullptr;
    }
    template <class T>
    T* Get(const std::string& path) {
        GameObject* object = Find(path);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // Where a rect lies on the screen after the canvas pass.
    Rect ScreenRect(const std::string& path) {
        Canvas::ForceUpdateCanvases();
        const ScreenQuad quad = RectTransformUtility::ScreenQuadOf(RectOf(path));
        const Vector2 a = quad.Corner(0), b = quad.Corner(2);
        return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                std::max(a.y, b.y));
    }

    void PointerAt(Vector2 at) {
        Input::SetPointer(at);
        Frames(1);
    }
    void Press(Vector2 at) {
        Input::SetPointer(at);
        Input::SetButton(0, true);
        Frames(1);
    }
    void Release(Vector2 at) {
        Input::SetPointer(at);
        Input::SetButton(0, false);
        Frames(1);
    }
    void Click(Vector2 at) {
        Press(at);
        Release(at);
    }
};

inline void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

}  // namespace quill::platform::testing
