// Translates a list of UI labels whose editor texts are their keys, again after every
// language switch.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace quill::platform {
class Text;
}

namespace quill {

class TranslateMultipleObjects : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::Text>> translatedTexts;

    void Translate();

protected:
    void Start() override;

private:
    void OnLanguageChanged(std::string lang);
    std::vector<std::string> transIDs;
};

}  // namespace quill
