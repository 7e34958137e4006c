// A scene object that exists only before, or only from, a given level on.
#pragma once

#include "platform/engine/Behaviour.h"

namespace quill {

class PuzzleObject : public platform::Behaviour {
public:
    int disableAfterPuzzle = -1;    // removed when the level is at least this
    int disabledBeforePuzzle = -1;  // removed when the level is below this

protected:
    void Start() override;
};

}  // namespace quill
