/*
 * Start hides the keys, and LateUpdate then follows the platform keyboard's state each frame.
 * Without a keys object it does nothing; without a text it still shows and hides the keys.
 */
#include "presentation/PadKeyboardView.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/ui/PadKeyboard.h"

namespace quill {

using namespace platform;

QUILL_TYPE(PadKeyboardView, Behaviour) {
    type.Field("keys", &PadKeyboardView::keys).Field("keysText", &PadKeyboardView::keysText);
}

void PadKeyboardView::Start() {
    if (!keys || !keysText)
        Log::Info("{}: no keys or keysText; the pad's keyboard is not shown",
                  Scene::PathOf(gameObject()));
    if (keys) keys->SetActive(false);
}

void PadKeyboardView::LateUpdate() {
    if (!keys) return;
    const bool open = PadKeyboard::open();
    if (keys->activeSelf() != open) keys->SetActive(open);
    if (!open || !keysText) return;
    // The text is assigned only when the picture differs, so an unchanged keyboard does not touch
    // the label.
    if (std::string picture = PadKeyboard::Picture(); keysText->text != picture)
        keysText->text = std::move(picture);
}

}  // namespace quill
