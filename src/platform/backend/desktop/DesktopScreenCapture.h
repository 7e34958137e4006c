// Screenshots of what the window shows: a request made during a frame is written once that
// frame is drawn, as a PNG in the data folder.
#pragma once

#include <string>
#include <vector>

#include "platform/services/ScreenCapture.h"

namespace quill::platform {

class DesktopScreenCapture : public ScreenCapture::Backend {
public:
    // Records the request (kind "screenshot"), as headless runs do, and keeps it for the frame.
    void CaptureScreenshot(const std::string& fileName) override;

    // The requests made since the last call.
    static std::vector<std::string> TakePending();
    // Writes `rgba` (top row first) as a PNG at `fileName` inside the data folder; logged.
    static bool Save(const std::string& fileName, const std::vector<std::uint8_t>& rgba, int width,
                     int height);
};

}  // namespace quill::platform
