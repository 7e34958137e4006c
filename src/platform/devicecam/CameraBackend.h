// What a platform must offer for live camera feeds: its devices, the permission to use them
// and their pictures. Headless generates pictures; the desktop can stream from V4L2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/devicecam/CameraDevice.h"

namespace quill::platform {

class CameraBackend {
public:
    // How an open device streams: picture size, and how the picture must be turned to stand
    // upright on screen.
    struct Format {
        int width = 0;
        int height = 0;
        int rotationAngle = 0;  // degrees clockwise
        bool verticallyMirrored = false;
    };

    virtual ~CameraBackend() = default;

    virtual std::vector<CameraDevice> Devices() const = 0;
    virtual bool PermissionGranted() const = 0;
    // The answer may come later; nobody waits for it.
    virtual void RequestPermission() = 0;
    // Starts streaming a listed device; nothing when it cannot be opened.
    virtual std::optional<Format> Open(const std::string& device) = 0;
    virtual void Close(const std::string& device) = 0;
    // The newest picture of an open device: width × height RGBA pixels, top row first.
    virtual bool ReadFrame(const std::string& device, std::vector<std::uint8_t>& rgba) = 0;
};

}  // namespace quill::platform
