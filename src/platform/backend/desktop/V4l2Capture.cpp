#include "platform/backend/desktop/V4l2Capture.h"

#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"

namespace quill::platform {

namespace {

// A camera that fell behind the frame loop gives up its backlog within one frame.
constexpr int kMostReadsPerFrame = 4;

std::string Because(const char* what, int error) {
    return std::string(what) + " (" + std::strerror(error) + ")";
}

int Ioctl(int fd, unsigned long request, void* argument) {
    int result = 0;
    do result = v4l2_ioctl(fd, request, argument);
    while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

V4l2Capture::~V4l2Capture() {
    Close();
}

bool V4l2Capture::Open(const std::string& path) {
    Close();
    path_ = path;
    struct stat node {};
    if (::stat(path.c_str(), &node) != 0) return Fail(Because("cannot be opened", errno));
    if (!S_ISCHR(node.st_mode)) return Fail("is not a device");
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail(Because("cannot be opened", errno));
    // Asked before libv4l2 takes the descriptor: it writes to standard error about any node
    // that is not a V4L2 one.
    v4l2_capability capability{};
    if (::ioctl(fd, VIDIOC_QUERYCAP, &capability) != 0) {
        const int error = errno;
        ::close(fd);
        return Fail(Because("is not a V4L2 device", error));
    }
    const std::uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS)
                                   ? capability.device_caps
                                   : capability.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & (V4L2_CAP_STREAMING | V4L2_CAP_READWRITE))) {
        ::close(fd);
        return Fail("does not capture video");
    }
    if (v4l2_fd_open(fd, 0) < 0) {
        const int error = errno;
        ::close(fd);
        return Fail(Because("is refused by libv4l2", error));
    }
    fd_ = fd;
    return Negotiate();
}

// RGB24 is what libv4lconvert makes from the cameras' YUYV and MJPEG; the driver picks the
// size nearest the one asked for.
bool V4l2Capture::Negotiate() {
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = preferredWidth;
    format.fmt.pix.height = preferredHeight;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (Ioctl(fd_, VIDIOC_S_FMT, &format) != 0)
        return Fail(Because("refused the RGB24 format", errno));
    if (format.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24)
        return Fail("sends no picture that libv4l2 can turn to RGB24");
    width_ = static_cast<int>(format.fmt.pix.width);
    height_ = static_cast<int>(format.fmt.pix.height);
    if (width_ <= 0 || height_ <= 0) return Fail("reports an empty picture size");
    rowBytes_ = std::max<std::size_t>(format.fmt.pix.bytesperline, std::size_t(width_) * 3);
    const std::size_t frameBytes =
        std::max<std::size_t>(format.fmt.pix.sizeimage, rowBytes_ * std::size_t(height_));
    reading_.assign(frameBytes, 0);
    newest_.assign(frameBytes, 0);
    return true;
}

void V4l2Capture::Close() {
    StopStreaming();
    path_.clear();
    width_ = height_ = 0;
    rowBytes_ = 0;
    reading_.clear();
    newest_.clear();
    rgba_.clear();
}

// The picture taken last stays, so that a camera pulled out mid-stream leaves a still image
// rather than a black one.
void V4l2Capture::StopStreaming() {
    if (fd_ < 0) return;
    v4l2_close(fd_);
    fd_ = -1;
}

bool V4l2Capture::Fail(const std::string& reason) {
    Log::Info("V4l2Capture: {} {}", path_, reason);
    StopStreaming();
    return false;
}

bool V4l2Capture::ReadFrame(std::vector<std::uint8_t>& rgba) {
    if (fd_ >= 0) TakeNewestFrame();
    if (rgba_.empty()) return false;
    rgba = rgba_;
    return true;
}

// The descriptor is non-blocking, so a read with nothing ready returns at once.
void V4l2Capture::TakeNewestFrame() {
    bool fresh = false;
    for (int i = 0; i < kMostReadsPerFrame; ++i) {
        const ssize_t got = v4l2_read(fd_, reading_.data(), reading_.size());
        if (got < 0) {
            if (errno != EAGAIN && errno != EINTR) Fail(Because("stopped streaming", errno));
            break;
        }
        if (static_cast<std::size_t>(got) < rowBytes_ * std::size_t(height_)) continue;  // torn
        newest_.swap(reading_);
        fresh = true;
    }
    if (fresh) ToRgba();
}

void V4l2Capture::ToRgba() {
    rgba_.resize(std::size_t(width_) * std::size_t(height_) * 4);
    std::uint8_t* out = rgba_.data();
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* in = newest_.data() + std::size_t(y) * rowBytes_;
        for (int x = 0; x < width_; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
    }
}

}  // namespace quill::platform
