// The player's options, kept in the preferences store (never in the save file) and shared
// by reference with the settings app.
#pragma once

#include <string>

namespace quill {

struct GameOptions {
    int music = 0;    // 1 on
    int sound = 0;    // 1 on
    int haptics = 0;  // 1 on
    int quality = 0;  // 0 automatic, 1 high
    int subs = 0;     // 1 subtitles on
    std::string lang;
};

}  // namespace quill
