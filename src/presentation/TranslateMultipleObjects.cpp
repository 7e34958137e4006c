/*
 * Start remembers each label's editor text as its key, translates the labels and subscribes to
 * language switches. Every later pass starts from the stored keys, since the labels by then hold
 * translated text.
 */
#include "presentation/TranslateMultipleObjects.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

QUILL_TYPE(TranslateMultipleObjects, Behaviour) {
    type.Field("translatedTexts", &TranslateMultipleObjects::translatedTexts)
        .Method("Translate", &TranslateMultipleObjects::Translate);
}

void TranslateMultipleObjects::Start() {
    // An empty label slot still adds an empty key, so that key and label share the same index.
    for (auto& text : translatedTexts) transIDs.push_back(text ? text->text : std::string());
    Translate();
    LocalizationManager::OnLanguageChange.Subscribe(this,
                                                    &TranslateMultipleObjects::OnLanguageChanged);
}

void TranslateMultipleObjects::OnLanguageChanged(std::string) {
    Translate();
}

void TranslateMultipleObjects::Translate() {
    for (size_t i = 0; i < translatedTexts.size() && i < transIDs.size(); ++i) {
        if (translatedTexts[i])
            translatedTexts[i]->text = LocalizationManager::Translate(transIDs[i]);
    }
}

}  // namespace quill
