/*
 * Feeds front-facing devices from a webcam and the others from the generated backend. When no
 * webcam opens, Open notes the device in rooms_, and room_ then draws its frames. ReadFrame looks
 * for the device in captures_, then rooms_, and otherwise asks generated_, so Close clears the
 * device from all three.
 */
#include "platform/backend/desktop/DesktopCameraBackend.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/services/Preferences.h"

namespace quill::platform {

namespace {

// video0, video1 … video10 in number order; nothing else in the folder is a camera node.
std::vector<std::filesystem::path> VideoNodes(const std::filesystem::path& folder) {
    constexpr std::string_view prefix = "video";
    std::vector<std::pair<unsigned, std::filesystem::path>> nodes;
    std::error_code error;
    // With the error code, a folder that is missing or unreadable gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        const char* last = name.data() + name.size();
        unsigned number = 0;
        const auto [end, fault] = std::from_chars(name.data() + prefix.size(), last, number);
        // The digits must run to the end of the name and fit an unsigned, so "video1a" is skipped.
        if (fault != std::errc() || end != last) continue;
        nodes.emplace_back(number, entry.path());
    }
    // Pairs sort by number first, which puts video2 before video10; sorting by name would reverse
    // them.
    std::sort(nodes.begin(), nodes.end());
    std::vector<std::filesystem::path> paths;
    for (auto& node : nodes) paths.push_back(std::move(node.second));
    return paths;
}

}  // namespace

// Permission needs an earlier request, and a preference that was never stored counts as granted.
// Open and ReadFrame both ask again, so a later refusal also stops the frames of an open device.
bool DesktopCameraBackend::PermissionGranted() const {
    return requested_ && !settings_.refusePermission && Preferences::GetInt(permissionKey, 1) != 0;
}

std::optional<CameraBackend::Format> DesktopCameraBackend::Open(const std::string& device) {
    if (!PermissionGranted()) return std::nullopt;
    if (!IsFrontFacing(device)) return generated_.Open(device);
    if (auto format = OpenWebcam(device)) return format;
    auto format = generated_.Open(device);
    // Keeps the format for ReadFrame, which draws the room picture at that size.
    if (format) rooms_[device] = *format;
    return format;
}

// A webcam stands upright and faces the player as a phone's front camera does.
std::optional<CameraBackend::Format> DesktopCameraBackend::OpenWebcam(const std::string& device) {
    for (const auto& node : VideoNodes(settings_.deviceFolder)) {
        auto capture = std::make_unique<V4l2Capture>();
        // A node that does not open is passed over and the next number tried.
        if (!capture->Open(node.string())) continue;
        const Format format{capture->width(), capture->height(), 0, false};
        captures_[device] = std::move(capture);
        return format;
    }
    Log::Info("DesktopCameraBackend: no webcam could be opened in {}; {} shows a generated picture",
              settings_.deviceFolder.string(), device);
    return std::nullopt;
}

void DesktopCameraBackend::Close(const std::string& device) {
    captures_.erase(device);
    rooms_.erase(device);
    generated_.Close(device);
}

bool DesktopCameraBackend::ReadFrame(const std::string& device, std::vector<std::uint8_t>& rgba) {
    if (!PermissionGranted()) return false;
    const auto capture = captures_.find(device);
    // A webcam without a frame reports that as it is; the generated picture does not step in once
    // a webcam is open.
    if (capture != captures_.end()) return capture->second->ReadFrame(rgba);
    if (const auto room = rooms_.find(device); room != rooms_.end()) {
        // One counter serves all the room devices, so each read by one of them also moves the
        // others on.
        room_.Read(room->second, ++roomFrames_, rgba);
        return true;
    }
    return generated_.ReadFrame(device, rgba);
}

// A name that is not among the devices counts as not front-facing, so Open passes it to the
// generated backend.
bool DesktopCameraBackend::IsFrontFacing(const std::string& device) const {
    const auto devices = Devices();
    return std::any_of(devices.begin(), devices.end(), [&](const CameraDevice& camera) {
        return camera.name == device && camera.isFrontFacing;
    });
}

}  // namespace quill::platform
