/*
 * Passes each screenshot request to the one current backend, which is the recording one until
 * SetBackend replaces it.
 */
#include "platform/services/ScreenCapture.h"

#include "platform/services/Recorder.h"

namespace quill::platform {

namespace {

class HeadlessScreenCapture : public ScreenCapture::Backend {
public:
    void CaptureScreenshot(const std::string& fileName) override {
        Recorder::Record("screenshot", fileName);
    }
};

// Built on first use, so a call made during another file's static initialisation still finds a
// backend.
std::unique_ptr<ScreenCapture::Backend>& current() {
    static std::unique_ptr<ScreenCapture::Backend> backend =
        std::make_unique<HeadlessScreenCapture>();
    return backend;
}

}  // namespace

void ScreenCapture::CaptureScreenshot(std::string_view fileName) {
    current()->CaptureScreenshot(std::string(fileName));
}

void ScreenCapture::SetBackend(std::unique_ptr<Backend> backend) {
    current() = backend ? std::move(backend) : std::make_unique<HeadlessScreenCapture>();
}

}  // namespace quill::platform
