#include "phone/MessageBubble.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace quill {

using namespace platform;

MessageBubble::MessageBubble(RectTransform* root) : root_(root) {}

Text* MessageBubble::TextAt(const char* path) const {
    Transform* part = root_ ? root_->Find(path) : nullptr;
    return part ? part->gameObject()->GetComponent<Text>() : nullptr;
}

Image* MessageBubble::background() const {
    Transform* part = root_ ? root_->Find("bg") : nullptr;
    return part ? part->gameObject()->GetComponent<Image>() : nullptr;
}

void MessageBubble::SetInitials(const std::string& initials) {
    if (Text* label = TextAt("icon/initials_text")) label->text = initials;
}

void MessageBubble::SetTime(const std::string& time) {
    if (Text* label = TextAt("time_text")) label->text = time;
}

float MessageBubble::Height(std::size_t length) {
    const float height = static_cast<float>(length) / 15.0f * 20.0f;
    return height < 80.0f ? 80.0f : std::min(height, 160.0f);
}

float MessageBubble::BackgroundWidth(float preferredWidth) {
    return std::clamp(preferredWidth + 10.0f, 100.0f, 420.0f);
}

// The label keeps its inset inside the background when the background narrows, so that a
// short text stays inside its bubble on either side of the chat.
void MessageBubble::SetText(const std::string& shown, std::size_t length) {
    if (!root_) return;
    Text* label = TextAt("msg_text");
    if (label) label->text = shown;
    root_->SetSizeWithCurrentAnchors(RectTransform::Axis::vertical, Height(length));
    if (length >= narrowBelow || !label) return;
    Image* bg = background();
    RectTransform* bgRect = bg ? bg->rectTransform() : nullptr;
    if (!bgRect) return;
    RectTransform* labelRect = label->rectTransform();
    const float inset = labelRect ? bgRect->rect().width - labelRect->rect().width : 0.0f;
    const float width = BackgroundWidth(label->preferredWidth());
    bgRect->SetSizeWithCurrentAnchors(RectTransform::Axis::horizontal, width);
    // Half a unit of slack, so that rounding never breaks the one line it was measured for.
    if (labelRect)
        labelRect->SetSizeWithCurrentAnchors(RectTransform::Axis::horizontal,
                                             std::max(width - inset + 0.5f, 0.0f));
}

}  // namespace quill
