// One drawn message: the named parts of a bubble copy, and the fit of the bubble to its
// text (taller for a longer text, a narrow background for a short one).
#pragma once

#include <cstddef>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace quill {

class MessageBubble {
public:
    // Texts shorter than this get a background as wide as they are.
    static constexpr std::size_t narrowBelow = 40;

    explicit MessageBubble(platform::RectTransform* root);

    platform::RectTransform* root() const { return root_; }
    // "bg": the image the unread flash and the old-message colour act on.
    platform::Image* background() const;
    void SetInitials(const std::string& initials);
    void SetTime(const std::string& time);
    // `shown` as the label draws it; `length` the characters the player reads in it.
    void SetText(const std::string& shown, std::size_t length);

    // The bubble's height for a text of `length` characters.
    static float Height(std::size_t length);
    // The background's width for a text that needs `preferredWidth` on one line.
    static float BackgroundWidth(float preferredWidth);

private:
    platform::Text* TextAt(const char* path) const;

    platform::RectTransform* root_;
};

}  // namespace quill
