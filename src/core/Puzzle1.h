// Level 1's puzzle: the game's intro screen, and two small actions for the first level's
// scripting.
#pragma once

#include "core/Puzzle.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace quill::platform {
class CanvasGroup;
}

namespace quill {

class Puzzle1 : public Puzzle {
public:
    platform::Ref<platform::Transform> boxMovePoint;
    platform::Ref<platform::CanvasGroup> introScreen;

    void InitPuzzle() override;
    void ChargeBattery();
    void ShowMovePoint();

private:
    void PlayIntro();
    void SetBattery(float charge, float duration);
};

}  // namespace quill
