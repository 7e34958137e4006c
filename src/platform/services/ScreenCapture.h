// Saves what the screen shows to an image file. Headless has no picture and writes nothing; it
// records the request (kind "screenshot") until the desktop backend plugs in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quill::platform {

class ScreenCapture {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void CaptureScreenshot(const std::string& fileName) = 0;
    };

    static void CaptureScreenshot(std::string_view fileName);

    // Null puts the headless backend back.
    static void SetBackend(std::unique_ptr<Backend> backend);
};

}  // namespace quill::platform
