// The front camera's picture when there is no webcam: a dim, grainy room with a face where the
// face tracker looks, upright in the view whatever the camera's rotation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/backend/desktop/PictureFile.h"

#include "platform/devicecam/DimRoomPicture.h"

namespace quill::platform {
namespace {

struct Picture {
    CameraBackend::Format format;
    std::vector<std::uint8_t> rgba;

    float LuminanceAtPixel(int px, int py) const {
        const std::uint8_t* p =
            &rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(format.width) +
                   static_cast<std::size_t>(px)) *
                  4];
        return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
    }
    // The mean around a point of the view as the player sees it: x right, y up, -1 to 1 across
    // its shorter side. The view shows the picture turned back by its rotation.
    float View(float x, float y) const {
        const float w = static_cast<float>(format.width), h = static_cast<float>(format.height);
        const float unit = 2.0f / std::min(w, h);
        const float turn = static_cast<float>(format.rotationAngle) * 3.14159265f / 180.0f;
        const float c = std::cos(turn), s = std::sin(turn);
        const float rx = x * c - y * s, ry = x * s + y * c;
        const int px = static_cast<int>(rx / unit + w * 0.5f);
        const int py = static_cast<int>(h * 0.5f - ry / unit);
        float sum = 0.0f;
        int count = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                sum += LuminanceAtPixel(std::clamp(px + dx, 0, format.width - 1),
                                        std::clamp(py + dy, 0, format.height - 1));
                ++count;
            }
        return sum / static_cast<float>(count);
    }
    float Mean() const {
        double sum = 0.0;
        for (int y = 0; y < format.height; ++y)
            for (int x = 0; x < format.width; ++x) sum += LuminanceAtPixel(x, y);
        return static_cast<float>(sum / (format.width * format.height));
    }
};

Picture Take(DimRoomPicture& source, CameraBackend::Format format, std::uint32_t frame) {
    Picture picture{format, {}};
    source.Read(format, frame, picture.rgba);
    return picture;
}

TEST(DimRoomPicture, IsDimWithAGrainThatChangesEveryFrame) {
    DimRoomPicture source;
    const CameraBackend::Format format{640, 480, 270, false};
    const Picture first = Take(source, format, 1), second = Take(source, format, 2);
    ASSERT_EQ(first.rgba.size(), 640u * 480u * 4u);
    EXPECT_GT(first.Mean(), 0.02f) << "a room, not a black frame";
    EXPECT_LT(first.Mean(), 0.15f) << "at night";
    EXPECT_NE(first.rgba, second.rgba);
    EXPECT_NEAR(first.Mean(), second.Mean(), 0.005f) << "grain, not flicker";
    for (std::size_t i = 3; i < first.rgba.size(); i += 4) ASSERT_EQ(first.rgba[i], 255);

    // For a person to look at, as the phone shows it (turned back by its 270 degrees).
    PictureFile upright{std::vector<std::uint8_t>(first.rgba.size()), 480, 640};
    for (int y = 0; y < 640; ++y)
        for (int x = 0; x < 480; ++x)
            for (int k = 0; k < 4; ++k)
                upright.rgba[(static_cast<std::size_t>(y) * 480 + x) * 4 + k] =
                    first.rgba[(static_cast<std::size_t>(x) * 640 + (639 - y)) * 4 + k];
    std::string error;
    const auto png = upright.EncodePng(false, &error);
    ASSERT_TRUE(png) << error;
    const auto where = std::filesystem::current_path() / "desktop-screenshots";
    std::filesystem::create_directories(where);
    std::ofstream(where / "front_camera_generated.png", std::ios::binary) << *png;
}

TEST(DimRoomPicture, ShowsAnUprightFaceInTheMiddleOfTheView) {
    const CameraBackend::Format formats[] = {{640, 480, 270, false},
                                             {640, 480, 0, false},
                                             {480, 640, 90, false},
                                             {320, 240, 180, false}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.rotationAngle);
        DimRoomPicture source;
        const Picture picture = Take(source, format, 7);
        // The lit face stands out of the wall on both sides, as no ramp of colour would.
        const float face = picture.View(0.15f, -0.05f);
        EXPECT_GT(face, picture.View(-0.65f, -0.05f) * 1.5f);
        EXPECT_GT(face, picture.View(0.65f, -0.05f) * 1.5f);
        EXPECT_GT(face, picture.View(0.0f, 0.85f) * 1.5f) << "the wall above the head";
        // Eyes above the cheeks: dark hollows where an upright face has them.
        for (const float x : {-0.14f, 0.14f}) {
            SCOPED_TRACE(x);
            EXPECT_LT(picture.View(x, 0.09f), picture.View(x, -0.03f) * 0.6f);
        }
    }
}

}  // namespace
}  // namespace quill::platform
