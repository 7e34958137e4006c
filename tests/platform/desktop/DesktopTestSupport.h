// The desktop backend drawing offscreen through Mesa's software renderer: a fresh app per
// test, the screen read back as a picture, and the pictures written beside the test output
// (desktop-screenshots/) for a person to look at.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/desktop/DesktopApp.h"
#include "platform/backend/desktop/PictureFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/services/Content.h"
#include "platform/services/Preferences.h"
#include "platform/services/Recorder.h"
#include "platform/services/Storage.h"

namespace quill::platform::testing {

// A frame as the screen showed it. Coordinates are screen pixels, origin bottom-left, as the
// engine's screen points are.
struct Shot {
    std::vector<std::uint8_t> rgba;  // top row first
    int width = 0, height = 0;

    Color At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    }
    Color Mean(const Rect& area) const {
        Color sum(0, 0, 0, 0);
        int count = 0;
        for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
            for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
                sum = sum + At(x, y);
                ++count;
            }
        }
        return count ? sum / static_cast<float>(count) : sum;
    }
    // Pixels in `area` brighter than `luminance` (0-1).
    int Brighter(const Rect& area, float luminance) const {
        int count = 0;
        for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
            for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x)
                count += Luminance(At(x, y)) > luminance;
        }
        return count;
    }
    static float Luminance(const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
};

class OffscreenDesktop : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        Engine::ResetApp();
        Recorder::Clear();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A case of a parameterised test is named "Test/Case": one folder all the same.
        std::string name = test->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder = std::filesystem::temp_directory_path() /
                 ("quill-desktop-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        ASSERT_TRUE(Storage::SetDataFolder(folder));
        Preferences::Reset();
        Content::SetRoot(std::filesystem::path(QUILL_SOURCE_DIR) / "content");
        std::string error;
        if (!DesktopApp::Start(DesktopOptions{}, DesktopApp::Mode::offscreen, &error)) {
            FAIL() << "This test draws through OpenGL 3.3 offscreen (SDL_VIDEODRIVER=offscreen, "
                      "Mesa's llvmpipe from libgl1-mesa-dri and libegl-mesa0), and no context "
                      "could be made: "
                   << error;
        }
        Screen::SetResolution(kWidth, kHeight);
    }

    void TearDown() override {
        Engine::Shutdown();
        DesktopApp::Stop();
        Engine::ResetApp();
        Content::SetRoot(Content::DefaultRoot());
        std::filesystem::remove_all(folder);
        Log::SetEcho(true);
    }

    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Engine::Frame(dt);
    }

    static GameObject* Find(const std::string& path) { return Engine::scene()->Find(path); }

    // Where the main camera shows a world point, in screen pixels.
    static Vector2 OnScreen(const Vector3& world) {
        return static_cast<Vector2>(Camera::main()->WorldToScreenPoint(world));
    }

    // The last frame drawn, also written as desktop-screenshots/NAME.png.
    static Shot Capture(const std::string& name) {
        Shot shot;
        shot.rgba = DesktopApp::ReadScreen(&shot.width, &shot.height);
        PictureFile picture{shot.rgba, shot.width, shot.height};
        std::string error;
        if (const auto png = picture.EncodePng(false, &error)) {
            const auto where = std::filesystem::current_path() / "desktop-screenshots";
            std::filesystem::create_directories(where);
            std::ofstream(where / (name + ".png"), std::ios::binary) << *png;
        } else {
            ADD_FAILURE() << name << ": " << error;
        }
        return shot;
    }

    static bool Logged(const std::string& text) {
        const auto& lines = Log::Lines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != line.npos; });
    }

    std::filesystem::path folder;
};

}  // namespace quill::platform::testing
