/*
 * Keeps the quality level as one process-wide index into the list of names, and puts it back to
 * the default when the app resets.
 */
#include "platform/render/QualitySettings.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace quill::platform {

namespace {
[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { QualitySettings::Reset(); });
    return true;
}();
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
    static const std::vector<std::string> levels = {"Low", "Default"};
    return levels;
}

void QualitySettings::SetQualityLevel(int level) {
    // With two names, 5 becomes 1 and -3 becomes 0.
    level_ = std::clamp(level, 0, static_cast<int>(names().size()) - 1);
}

void QualitySettings::Reset() {
    level_ = kDefaultLevel;
}

}  // namespace quill::platform
