/*
 * Answers questions about the running application from build macros and a small shared state, and
 * forwards the data folder and links to Storage and UrlOpener. Quit only raises a flag that the
 * main loop has to poll through quitRequested.
 */
#include "platform/services/Application.h"

#include "platform/engine/Engine.h"
#include "platform/services/Storage.h"
#include "platform/services/UrlOpener.h"

namespace quill::platform {

namespace {

struct State {
    std::string platform = "Headless";
    bool quitRequested = false;
};

State& state() {
    static State s;
    return s;
}

// An app reset withdraws a pending quit request but keeps the platform name, which belongs to the
// process.
[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { state().quitRequested = false; });
    return true;
}();

}  // namespace

std::string Application::version() {
    return QUILL_VERSION;
}

std::string Application::engineVersion() {
    return "quill-platform " QUILL_VERSION;
}

const std::string& Application::platform() {
    return state().platform;
}

void Application::SetPlatform(std::string name) {
    state().platform = std::move(name);
}

std::string Application::persistentDataPath() {
    return Storage::persistentDataPath();
}

bool Application::OpenURL(std::string_view url) {
    return UrlOpener::Open(url);
}

void Application::Quit() {
    state().quitRequested = true;
}

bool Application::quitRequested() {
    return state().quitRequested;
}

}  // namespace quill::platform
