/*
 * Tracks whether the social SDK is ready and lets activation through to the backend only after
 * that. Initialize must come first: it stores the hide callback and sets the flag once the backend
 * calls back. An app reset clears both, so it then has to be called again.
 */
#include "platform/services/SocialSdk.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/Recorder.h"

namespace quill::platform {

namespace {

class HeadlessSocialSdk : public SocialSdk::Backend {
public:
    void Initialize(std::function<void()> done) override { done(); }
    void ActivateApp() override { Recorder::Record("social", "ActivateApp"); }
};

struct State {
    std::unique_ptr<SocialSdk::Backend> backend = std::make_unique<HeadlessSocialSdk>();
    bool initialized = false;
    std::function<void(bool)> onHide;
};

State& state() {
    static State s;
    return s;
}

// Registers the hook during static initialisation, so no other code has to wire Reset into an app
// restart.
[[maybe_unused]] const bool registered = [] {
    Engine::AddAppResetHook([] { SocialSdk::Reset(); });
    return true;
}();

}  // namespace

void SocialSdk::Initialize(std::function<void()> onInitialized, std::function<void(bool)> onHide) {
    // Stored before the backend starts, since the headless one calls back at once.
    state().onHide = std::move(onHide);
    state().backend->Initialize([done = std::move(onInitialized)] {
        // Set first, so that the caller's callback may itself call ActivateApp.
        state().initialized = true;
        if (done) done();
    });
}

bool SocialSdk::IsInitialized() {
    return state().initialized;
}

void SocialSdk::ActivateApp() {
    if (!state().initialized) {
        Log::Info("SocialSdk: ActivateApp before the SDK was initialised");
        return;
    }
    state().backend->ActivateApp();
}

void SocialSdk::ReportGameShown(bool shown) {
    if (state().onHide) state().onHide(shown);
}

void SocialSdk::SetBackend(std::unique_ptr<Backend> backend) {
    state().backend = backend ? std::move(backend) : std::make_unique<HeadlessSocialSdk>();
}

void SocialSdk::Reset() {
    state().initialized = false;
    state().onHide = nullptr;
}

}  // namespace quill::platform
