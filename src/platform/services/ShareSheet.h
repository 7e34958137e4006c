// The platform's way to pass a text on to other apps. Headless records the text (kind
// "share"); the desktop will put it on the clipboard.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quill::platform {

class ShareSheet {
public:
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void Share(const std::string& text) = 0;
    };

    static void Share(std::string_view text);

    // Null puts the headless backend back.
    static void SetBackend(std::unique_ptr<Backend> backend);
};

}  // namespace quill::platform
