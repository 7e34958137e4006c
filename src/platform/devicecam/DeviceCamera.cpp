/*
 * Forwards camera queries to the single backend held in current(), which starts out headless on
 * first use.
 */
#include "platform/devicecam/DeviceCamera.h"

#include "platform/devicecam/HeadlessCameraBackend.h"

namespace quill::platform {

namespace {
std::unique_ptr<CameraBackend>& current() {
    static std::unique_ptr<CameraBackend> backend = std::make_unique<HeadlessCameraBackend>();
    return backend;
}
}  // namespace

std::vector<CameraDevice> DeviceCamera::devices() {
    return backend().Devices();
}

std::optional<CameraDevice> DeviceCamera::Find(std::string_view name) {
    for (CameraDevice& device : devices()) {
        // Moving out is fine because devices() returned its own list by value, which is dropped
        // afterwards.
        if (device.name == name) return std::move(device);
    }
    return std::nullopt;
}

bool DeviceCamera::permissionGranted() {
    return backend().PermissionGranted();
}

void DeviceCamera::RequestPermission() {
    backend().RequestPermission();
}

void DeviceCamera::SetBackend(std::unique_ptr<CameraBackend> backend) {
    // Replacing the pointer destroys the old backend, so a reference from backend() must not be
    // kept across this call.
    current() = backend ? std::move(backend) : std::make_unique<HeadlessCameraBackend>();
}

CameraBackend& DeviceCamera::backend() {
    return *current();
}

}  // namespace quill::platform
