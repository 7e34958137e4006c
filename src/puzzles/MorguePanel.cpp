/*
 * Keeps a running number and rewrites the display text with each update. OpenDoor looks the door
 * up in the list and passes its amount to UpdateValue, which wraps the sum and refreshes the text.
 */
#include "puzzles/MorguePanel.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

using namespace platform;

QUILL_TYPE(MorguePanel, Behaviour) {
    type.Field("panelText", &MorguePanel::panelText)
        .Field("panelValue", &MorguePanel::panelValue)
        .Field("morgueDoors", &MorguePanel::morgueDoors)
        .Method("UpdateValue", &MorguePanel::UpdateValue)
        .Method("OpenDoor", &MorguePanel::OpenDoor);
}

void MorguePanel::Start() {
    if (!panelText)
        Log::Info("{}: MorguePanel has no panelText; its number is not shown",
                  Scene::PathOf(gameObject()));
    // Adding zero wraps the scene's starting number into range and shows it before a door is
    // opened.
    UpdateValue(0);
}

// In 64 bits, so that no scene amount can overflow before the wrap.
int MorguePanel::Wrap(int value, int amount) {
    const long long sum = static_cast<long long>(value) + amount;
    // The first remainder can be negative: 5 and -30 make -25, which becomes 75.
    return static_cast<int>(((sum % kWrap) + kWrap) % kWrap);
}

void MorguePanel::UpdateValue(int amount) {
    panelValue = Wrap(panelValue, amount);
    if (panelText) panelText->text = Display(panelValue);
}

void MorguePanel::OpenDoor(GameObject* door) {
    if (!door) return;
    for (const MorgueDoor& entry : morgueDoors) {
        if (entry.doorPrefab.get() == door) UpdateValue(entry.amount);
    }
}

}  // namespace quill
