/*
 * Turns a named device into a picture that can be looked up by number. Feeds share two
 * process-wide tables: live feeds by handle, and names of devices in use. Play claims a device and
 * adopts its format, pixels pulls pictures on demand, and Stop releases the device.
 */
#include "platform/devicecam/CameraFeed.h"

#include <map>
#include <set>

#include "platform/devicecam/DeviceCamera.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace quill::platform {

namespace {
std::set<std::string, std::less<>>& streaming() {
    static std::set<std::string, std::less<>> devices;
    return devices;
}

// Does not own the feeds: the constructor adds an entry and the destructor removes it, so Find
// cannot return a destroyed feed.
std::map<int, CameraFeed*>& feeds() {
    static std::map<int, CameraFeed*> live;
    return live;
}

// Object instance ids count up from 1, so feed handles count down from -1.
int NextTextureId() {
    static int next = 0;
    return --next;
}
}  // namespace

CameraFeed::CameraFeed(std::string deviceName)
    : device_(std::move(deviceName)), textureId_(NextTextureId()) {
    feeds()[textureId_] = this;
    if (!device_.empty()) return;
    const auto devices = DeviceCamera::devices();
    if (!devices.empty()) device_ = devices.front().name;
}

CameraFeed::~CameraFeed() {
    Stop();
    feeds().erase(textureId_);
}

CameraFeed* CameraFeed::Find(int textureId) {
    const auto it = feeds().find(textureId);
    return it == feeds().end() ? nullptr : it->second;
}

void CameraFeed::Play() {
    if (playing_) return;
    if (!DeviceCamera::permissionGranted()) {
        Log::Info("CameraFeed: no permission to use the camera ({})", device_);
        return;
    }
    if (!DeviceCamera::Find(device_)) {
        Log::Info("CameraFeed: no camera device named '{}'", device_);
        return;
    }
    if (streaming().contains(device_)) {
        Log::Info("CameraFeed: {} is already streaming to another feed", device_);
        return;
    }
    const auto format = DeviceCamera::backend().Open(device_);
    if (!format) {
        Log::Info("CameraFeed: {} could not be opened", device_);
        return;
    }
    // Claimed only after Open succeeded, so a failed attempt leaves the device free.
    streaming().insert(device_);
    format_ = *format;
    // Forces a fresh read even when the feed stops and restarts within one frame.
    pixelsFrame_ = -1;
    playing_ = true;
}

void CameraFeed::Stop() {
    if (!playing_) return;
    DeviceCamera::backend().Close(device_);
    streaming().erase(device_);
    playing_ = false;
}

const std::vector<std::uint8_t>& CameraFeed::pixels() {
    if (playing_ && pixelsFrame_ != Time::frameCount()) {
        pixelsFrame_ = Time::frameCount();
        DeviceCamera::backend().ReadFrame(device_, pixels_);
    }
    const auto size =
        static_cast<std::size_t>(format_.width) * static_cast<std::size_t>(format_.height) * 4;
    // Covers a feed that never played or a read that left another size: the 16 × 16 placeholder
    // gives 1024 zero bytes.
    if (pixels_.size() != size) pixels_.assign(size, 0);
    return pixels_;
}

}  // namespace quill::platform
