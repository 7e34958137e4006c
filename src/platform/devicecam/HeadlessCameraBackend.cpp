/*
 * Synthesises camera pictures from the clock, with no device behind them. Open stores the named
 * camera's index in a map, and ReadFrame uses that index to find the size and tint, so a camera
 * yields frames only between Open and Close.
 */
#include "platform/devicecam/HeadlessCameraBackend.h"

#include <cstdlib>

#include "platform/engine/Time.h"

namespace quill::platform {

std::vector<HeadlessCameraBackend::Camera> HeadlessCameraBackend::DefaultCameras() {
    return {{{"Back Camera", false}, {1280, 720, 90, false}},
            {{"Front Camera", true}, {640, 480, 270, false}}};
}

std::vector<CameraDevice> HeadlessCameraBackend::Devices() const {
    std::vector<CameraDevice> devices;
    for (const Camera& camera : settings_.cameras) devices.push_back(camera.device);
    return devices;
}

std::optional<CameraBackend::Format> HeadlessCameraBackend::Open(const std::string& device) {
    // The first camera with a matching name wins, so a second one with the same name can't be
    // opened.
    for (std::size_t i = 0; i < settings_.cameras.size(); ++i) {
        if (settings_.cameras[i].device.name != device) continue;
        open_[device] = i;
        return settings_.cameras[i].format;
    }
    return std::nullopt;
}

// A colour ramp with a bright band sweeping down once every two seconds; each camera has its
// own tint, so a test can tell which one it is looking at.
bool HeadlessCameraBackend::ReadFrame(const std::string& device, std::vector<std::uint8_t>& rgba) {
    const auto open = open_.find(device);
    if (open == open_.end()) return false;
    const Format& format = settings_.cameras[open->second].format;
    const int width = format.width, height = format.height;
    if (width <= 0 || height <= 0) return false;
    const double sweep = Time::unscaledTimeAsDouble() / 2.0;
    // The fraction of the sweep picks the row: at 3 s the sweep is 1.5, so a 720-row picture has
    // its band at row 360.
    const int band = static_cast<int>((sweep - static_cast<long long>(sweep)) * height);
    // The extra 1 keeps at least one row lit in pictures under 40 rows high; 720 rows give 19,
    // lighting up to 37 rows.
    const int halfBand = height / 40 + 1;
    // Even indices get 60 and odd ones 180.
    const auto tint = static_cast<std::uint8_t>(60 + 120 * (open->second % 2));
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* pixel = rgba.data();
    for (int y = 0; y < height; ++y) {
        const bool lit = std::abs(y - band) < halfBand;
        for (int x = 0; x < width; ++x, pixel += 4) {
            pixel[0] = lit ? 255 : static_cast<std::uint8_t>(x * 255 / width);
            pixel[1] = lit ? 255 : static_cast<std::uint8_t>(y * 255 / height);
            pixel[2] = lit ? 255 : tint;
            pixel[3] = 255;
        }
    }
    return true;
}

}  // namespace quill::platform
