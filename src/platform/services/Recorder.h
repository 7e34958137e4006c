// What the outside world was asked to do (haptics, sounds, links, shares, analytics),
// kept so that headless runs and tests can see it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quill::platform {

class Recorder {
public:
    struct Entry {
        std::string kind;  // "haptic", "sound", "url", "share", "analytics"
        std::string value;
    };
    static void Record(std::string_view kind, std::string_view value);
    static const std::vector<Entry>& Entries();
    // Entries of `kind` whose value contains `text`.
    static int Count(std::string_view kind, std::string_view text = {});
    static void Clear();
};

}  // namespace quill::platform
