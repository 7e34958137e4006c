// A live picture from one of the device's cameras, the way a phone's camera view shows it.
// Only one feed can stream a device at a time; until a feed streams it reports a 16 × 16
// placeholder, so that aspect ratios stay finite.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/devicecam/CameraBackend.h"

namespace quill::platform {

class CameraFeed {
public:
    // An empty name means the first device the platform lists.
    explicit CameraFeed(std::string deviceName = {});
    ~CameraFeed();
    CameraFeed(const CameraFeed&) = delete;
    CameraFeed& operator=(const CameraFeed&) = delete;

    const std::string& deviceName() const { return device_; }
    // Does not start (logged) without the camera permission, for a device that does not exist
    // or one that another feed is streaming.
    void Play();
    void Stop();

    bool isPlaying() const { return playing_; }
    int width() const { return format_.width; }
    int height() const { return format_.height; }
    int videoRotationAngle() const { return format_.rotationAngle; }
    bool videoVerticallyMirrored() const { return format_.verticallyMirrored; }
    // RGBA, width × height × 4, top row first; taken from the camera at most once a frame.
    const std::vector<std::uint8_t>& pixels();

    // The handle a RawImage shows this feed by; never 0 and never an object's instance id.
    int textureId() const { return textureId_; }
    // The live feed with this handle, or null.
    static CameraFeed* Find(int textureId);

private:
    static constexpr CameraBackend::Format placeholder{16, 16, 0, false};

    std::string device_;
    bool playing_ = false;
    CameraBackend::Format format_ = placeholder;
    std::vector<std::uint8_t> pixels_;
    int pixelsFrame_ = -1;
    int textureId_;
};

}  // namespace quill::platform
