// One line of a subtitle set: what is said (a translation key or literal text, optionally
// "Speaker: words"), when it comes after the line before, and how long it stays.
#pragma once

#include <string>

namespace quill {

struct Subtitle {
    std::string text;
    float delay = 0.0f;
    float duration = 1.0f;
    bool closedCaption = false;  // a described sound rather than speech, shown in grey
};

}  // namespace quill
