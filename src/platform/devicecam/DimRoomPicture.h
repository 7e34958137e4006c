// What a front camera with no webcam behind it shows: a dim, grainy room at night with a
// face in the middle of the view, where the face tracker looks for one.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/devicecam/CameraBackend.h"

namespace quill::platform {

class DimRoomPicture {
public:
    // RGBA, top row first, in the camera's own orientation: the picture is drawn so that it
    // stands upright once turned by the format's rotation. `frame` picks the grain.
    void Read(const CameraBackend::Format& format, std::uint32_t frame,
              std::vector<std::uint8_t>& rgba);

private:
    // The still picture before grain, drawn once per format.
    void Paint(const CameraBackend::Format& format);

    CameraBackend::Format painted_{0, 0, 0, false};
    std::vector<std::uint8_t> still_;
};

}  // namespace quill::platform
