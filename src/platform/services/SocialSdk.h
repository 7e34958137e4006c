// The social network's app SDK: initialise it once, then report the app's activation. Its own
// screens may cover the game, which it reports through the hide callback.
#pragma once

#include <functional>
#include <memory>

namespace quill::platform {

class SocialSdk {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        // Calls `done` when the SDK is ready, at once or later.
        virtual void Initialize(std::function<void()> done) = 0;
        virtual void ActivateApp() = 0;
    };

    // The callbacks outlive scenes, so they must not hold on to scene objects. `onHide` gets
    // true when the game is shown again, false when the SDK's screens cover it.
    static void Initialize(std::function<void()> onInitialized = {},
                           std::function<void(bool)> onHide = {});
    static bool IsInitialized();
    // Recorded as kind "social"; refused (logged) before the SDK is initialised.
    static void ActivateApp();
    // The backend's word that its screens covered (false) or uncovered (true) the game.
    static void ReportGameShown(bool shown);

    // Null puts the headless backend back.
    static void SetBackend(std::unique_ptr<Backend> backend);
    // App restart: not initialised, no callbacks.
    static void Reset();
};

}  // namespace quill::platform
