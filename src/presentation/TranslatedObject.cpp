/*
 * Start picks a target if the scene set none, translates it and subscribes to language switches.
 * The key is taken from the label once and kept, because the label's own text is overwritten by
 * the translation.
 */
#include "presentation/TranslatedObject.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

QUILL_TYPE(TranslatedObject, Behaviour) {
    type.Field("translationTarget", &TranslatedObject::translationTarget)
        .Field("images", &TranslatedObject::images)
        .Method("Translate", &TranslatedObject::Translate);
}

void TranslatedObject::Start() {
    // A text on the same object is preferred to an image.
    if (!translationTarget) {
        if (auto* text = GetComponent<Text>()) {
            translationTarget = text;
        } else if (auto* image = GetComponent<Image>()) {
            translationTarget = image;
        }
    }
    Translate();
    LocalizationManager::OnLanguageChange.Subscribe(this, &TranslatedObject::OnLanguageChanged);
}

void TranslatedObject::OnLanguageChanged(std::string) {
    Translate();
}

void TranslatedObject::Translate() {
    auto* text = dynamic_cast<Text*>(translationTarget.get());
    // An image target ends here: only texts are translated.
    if (!text) return;
    // Has to come before the assignment below, or the key would be lost.
    if (translationString.empty()) translationString = text->text;
    text->text = LocalizationManager::Translate(translationString);
}

}  // namespace quill
