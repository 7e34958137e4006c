// The morgue's display: a number with a degree sign, to which each listed door adds its amount
// when it is opened, wrapping within 0-99. A clue, not a lock.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/TextMesh.h"
#include "puzzles/MorgueDoor.h"

namespace quill {

class MorguePanel : public platform::Behaviour {
public:
    static constexpr int kWrap = 100;

    platform::Ref<platform::TextMesh> panelText;
    int panelValue = 0;
    std::vector<MorgueDoor> morgueDoors;

    void UpdateValue(int amount);
    // Adds the amount of every entry for `door`, in list order.
    void OpenDoor(platform::GameObject* door);

    // `value` + `amount` within 0-99 for any amount, either sign.
    static int Wrap(int value, int amount);
    static std::string Display(int value) { return std::to_string(value) + "\u00b0"; }

protected:
    void Start() override;
};

}  // namespace quill
