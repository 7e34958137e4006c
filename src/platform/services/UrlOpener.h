// Opens web links in the player's browser. Only http and https links leave the game; anything
// else is refused with a log line. Headless records each link (kind "url").
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quill::platform {

class UrlOpener {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        // Only ever given links that IsWebLink accepts. False when it could not be handed on.
        virtual bool Open(const std::string& url) = 0;
    };

    // False when the link was refused or could not be handed on.
    static bool Open(std::string_view url);
    // An http or https link with no blanks or control characters in it.
    static bool IsWebLink(std::string_view url);

    // Null puts the headless backend back.
    static void SetBackend(std::unique_ptr<Backend> backend);
};

}  // namespace quill::platform
