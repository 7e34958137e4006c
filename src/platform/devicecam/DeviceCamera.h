// The device's cameras and the permission to use them, through the platform's backend
// (headless unless the desktop plugs in its own).
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/devicecam/CameraBackend.h"
#include "platform/devicecam/CameraDevice.h"

namespace quill::platform {

class DeviceCamera {
public:
    static std::vector<CameraDevice> devices();
    static std::optional<CameraDevice> Find(std::string_view name);
    static bool permissionGranted();
    static void RequestPermission();

    // Null puts the headless backend back.
    static void SetBackend(std::unique_ptr<CameraBackend> backend);
    static CameraBackend& backend();
};

}  // namespace quill::platform
