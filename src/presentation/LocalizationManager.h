// Every text the player sees goes through here: "/key" is looked up in the current
// language, anything else is shown as written. Loads the translation file at creation.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "presentation/TranslationData.h"

namespace quill {

class LocalizationManager : public platform::Behaviour {
public:
    static inline platform::Ref<LocalizationManager> instance;
    static inline platform::Signal<std::string> OnLanguageChange;

    std::string currentLanguage = "EN";
    std::string localizationFile;  // asset path of the translation file
    std::vector<TranslationData> translationData;

    std::string GetTranslation(const std::string& id) const;
    std::vector<std::string> GetLanguageList() const;
    const std::string& GetCurrentLanguage() const { return currentLanguage; }
    void ChangeLanguage(const std::string& lang);
    void CheckTranslation(const std::string& id) const;

    // The translation when a manager exists, the text itself otherwise.
    static std::string Translate(const std::string& text);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace quill
