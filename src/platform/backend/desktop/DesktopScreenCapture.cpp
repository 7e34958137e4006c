/*
 * Keeps requested screenshot names in one process-wide list until TakePending hands them over;
 * Save is a separate step that encodes finished pixels as PNG and writes them through Storage,
 * giving false if either fails.
 */
#include "platform/backend/desktop/DesktopScreenCapture.h"

#include <utility>

#include "platform/backend/desktop/PictureFile.h"
#include "platform/engine/Log.h"
#include "platform/services/Recorder.h"
#include "platform/services/Storage.h"

namespace quill::platform {

namespace {
// Built at first use and shared by both methods; there is no lock, so they must be called from one
// thread.
std::vector<std::string>& pending() {
    static std::vector<std::string> requests;
    return requests;
}
}  // namespace

void DesktopScreenCapture::CaptureScreenshot(const std::string& fileName) {
    Recorder::Record("screenshot", fileName);
    pending().push_back(fileName);
}

std::vector<std::string> DesktopScreenCapture::TakePending() {
    // Leaves an empty list behind, so a request is handed out once; a name asked for twice comes
    // back twice.
    return std::exchange(pending(), {});
}

bool DesktopScreenCapture::Save(const std::string& fileName, const std::vector<std::uint8_t>& rgba,
                                int width, int height) {
    PictureFile picture{rgba, width, height};
    std::string error;
    const auto png = picture.EncodePng(false, &error);
    if (!png) {
        Log::Info("Screenshot {}: cannot be encoded ({})", fileName, error);
        return false;
    }
    if (!Storage::WriteAllText(fileName, *png)) {
        Log::Info("Screenshot {}: cannot be written in {}", fileName, Storage::persistentDataPath());
        return false;
    }
    Log::Info("Screenshot saved: {}/{}", Storage::persistentDataPath(), fileName);
    return true;
}

}  // namespace quill::platform
