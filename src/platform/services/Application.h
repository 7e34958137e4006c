// What the game asks of the running application: its version and platform, the data folder,
// opening a web link, and quitting.
#pragma once

#include <string>
#include <string_view>

namespace quill::platform {

class Application {
public:
    // The game's version, from the build ("0.1.0").
    static std::string version();
    // The engine layer's version string.
    static std::string engineVersion();
    // "Headless" until the desktop backend names itself "Desktop".
    static const std::string& platform();
    static void SetPlatform(std::string name);
    static std::string persistentDataPath();
    // Through UrlOpener: false when refused.
    static bool OpenURL(std::string_view url);
    // Asks the backend's main loop to end; the game goes on until it does.
    static void Quit();
    static bool quitRequested();
};

}  // namespace quill::platform
