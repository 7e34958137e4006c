// Cameras without hardware: a phone's back and front camera whose pictures are generated and
// move over real time, so that a feed looks live. Tests can take the permission away.
#pragma once

#include <map>

#include "platform/devicecam/CameraBackend.h"

namespace quill::platform {

class HeadlessCameraBackend : public CameraBackend {
public:
    struct Camera {
        CameraDevice device;
        Format format;
    };
    struct Settings {
        std::vector<Camera> cameras = DefaultCameras();
        bool refusePermission = false;
    };

    // A phone held upright: the back camera first, then the front one.
    static std::vector<Camera> DefaultCameras();

    HeadlessCameraBackend() = default;
    explicit HeadlessCameraBackend(Settings settings) : settings_(std::move(settings)) {}

    std::vector<CameraDevice> Devices() const override;
    bool PermissionGranted() const override { return granted_; }
    void RequestPermission() override { granted_ = !settings_.refusePermission; }
    std::optional<Format> Open(const std::string& device) override;
    void Close(const std::string& device) override { open_.erase(device); }
    bool ReadFrame(const std::string& device, std::vector<std::uint8_t>& rgba) override;

private:
    Settings settings_;
    bool granted_ = false;
    std::map<std::string, std::size_t, std::less<>> open_;  // device → index in cameras
};

}  // namespace quill::platform
