// Level 9's puzzle, the greenhouse: the roses judge nothing themselves, so the level watches
// their record and fires its solved event once every vase holds its matching rose.
#pragma once

#include <string>

#include "core/Puzzle.h"
#include "platform/engine/Ref.h"

namespace quill {

class RosesPuzzle;

class Puzzle9 : public Puzzle {
public:
    platform::Ref<RosesPuzzle> roses;
    std::string solvedEvent = "RosesPlaced";
    bool solved = false;

    void InitPuzzle() override;

protected:
    void Update() override;

private:
    bool started = false;
};

}  // namespace quill
