// Put on a UI label: the label's editor text is its translation key, shown translated and
// translated again after every language switch.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace quill::platform {
class Graphic;
}

namespace quill {

class TranslatedObject : public platform::Behaviour {
public:
    platform::Ref<platform::Graphic> translationTarget;
    std::vector<std::string> images;  // pictures per language, for the designer

    void Translate();

protected:
    void Start() override;

private:
    void OnLanguageChanged(std::string lang);
    std::string translationString;
};

}  // namespace quill
