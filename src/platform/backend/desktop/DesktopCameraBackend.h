// The phone's cameras on the desktop: the back and front camera that headless runs offer, the
// front one showing the machine's webcam when there is one and a generated picture otherwise.
#pragma once

#include <filesystem>
#include <map>
#include <memory>

#include "platform/backend/desktop/V4l2Capture.h"
#include "platform/devicecam/CameraBackend.h"
#include "platform/devicecam/DimRoomPicture.h"
#include "platform/devicecam/HeadlessCameraBackend.h"

namespace quill::platform {

class DesktopCameraBackend : public CameraBackend {
public:
    struct Settings {
        // Where the webcam is looked for: its video* nodes, in number order.
        std::filesystem::path deviceFolder = "/dev";
        bool refusePermission = false;
    };
    // A preference that refuses the camera when it holds 0; the permission is granted on
    // request otherwise.
    static constexpr const char* permissionKey = "cameraPermission";

    DesktopCameraBackend() = default;
    explicit DesktopCameraBackend(Settings settings) : settings_(std::move(settings)) {}

    std::vector<CameraDevice> Devices() const override { return generated_.Devices(); }
    bool PermissionGranted() const override;
    void RequestPermission() override { requested_ = true; }
    // Each time the front camera opens, the device folder is looked through again, so a webcam
    // plugged in later is found.
    std::optional<Format> Open(const std::string& device) override;
    void Close(const std::string& device) override;
    bool ReadFrame(const std::string& device, std::vector<std::uint8_t>& rgba) override;

    // True while `device` streams from a webcam rather than the generated picture.
    bool capturing(const std::string& device) const { return captures_.contains(device); }

private:
    bool IsFrontFacing(const std::string& device) const;
    std::optional<Format> OpenWebcam(const std::string& device);

    Settings settings_;
    HeadlessCameraBackend generated_;
    bool requested_ = false;
    std::map<std::string, std::unique_ptr<V4l2Capture>, std::less<>> captures_;
    // Front cameras with no webcam behind them, and the picture they show instead.
    std::map<std::string, Format, std::less<>> rooms_;
    DimRoomPicture room_;
    std::uint32_t roomFrames_ = 0;
};

}  // namespace quill::platform
