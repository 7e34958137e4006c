/*
 * Tracks whether the keyboard is open and derives the covered area from the current screen size,
 * with hooks that close it when a scene ends and also clear hideInput on an app reset.
 */
#include "platform/ui/TouchScreenKeyboard.h"

#include "platform/engine/Engine.h"
#include "platform/render/Screen.h"

namespace quill::platform {

namespace {
// Initializing this constant is what registers the hooks; its value carries no information.
[[maybe_unused]] const bool registered = [] {
    Engine::AddSceneEndHook([] { TouchScreenKeyboard::Hide(); });
    Engine::AddAppResetHook([] { TouchScreenKeyboard::Reset(); });
    return true;
}();
}  // namespace

Rect TouchScreenKeyboard::area() {
    if (!visible_) return Rect::zero;
    const float width = static_cast<float>(Screen::width());
    return {0.0f, 0.0f, width, static_cast<float>(Screen::height()) * heightFraction};
}

void TouchScreenKeyboard::Reset() {
    visible_ = false;
    hideInput = false;
}

}  // namespace quill::platform
