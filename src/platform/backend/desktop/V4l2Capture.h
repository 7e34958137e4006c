// One webcam streaming through libv4l2, which converts whatever the camera sends to RGB.
// Reads never wait: the frame loop takes the newest picture there is, or keeps the last one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quill::platform {

class V4l2Capture {
public:
    static constexpr int preferredWidth = 640;
    static constexpr int preferredHeight = 480;

    V4l2Capture() = default;
    ~V4l2Capture();
    V4l2Capture(const V4l2Capture&) = delete;
    V4l2Capture& operator=(const V4l2Capture&) = delete;

    // Opens a video capture node (/dev/videoN) at the size nearest 640 × 480 that it offers.
    // False, with one log line naming the path and the reason, when it cannot stream.
    bool Open(const std::string& path);
    void Close();

    // Streaming; false again once the device is gone.
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // The newest picture, width × height RGBA, top row first: the last one taken when the camera
    // has nothing new. False until the camera has sent a first picture.
    bool ReadFrame(std::vector<std::uint8_t>& rgba);

private:
    bool Fail(const std::string& reason);
    bool Negotiate();
    void TakeNewestFrame();
    void StopStreaming();
    void ToRgba();

    std::string path_;
    int fd_ = -1;
    int width_ = 0;
    int height_ = 0;
    std::size_t rowBytes_ = 0;
    std::vector<std::uint8_t> reading_;  // RGB24 as libv4l2 delivers it
    std::vector<std::uint8_t> newest_;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace quill::platform
