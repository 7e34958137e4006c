// The pad's on-screen keyboard as the player sees it: its keys, the selected one marked,
// shown on the `keys` child while the pad types into a text field.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace quill {

class PadKeyboardView : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> keys;
    platform::Ref<platform::Text> keysText;

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace quill
