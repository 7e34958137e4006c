// A level's bookkeeping: its title, the points shown when the level is entered, the common
// feedback for a solved puzzle, and the global pointer to the level shown last.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace quill {

class InteractionPoint;
class MovePoint;
class Puzzle;

class PuzzleManager : public platform::Behaviour {
public:
    static inline platform::Ref<PuzzleManager> currentPuzzle;

    std::string title = "Puzzle name";
    std::string description;
    std::vector<platform::Ref<platform::Transform>> startingPoints;
    std::string puzzleSolvedSound;
    std::vector<platform::Ref<MovePoint>> movePoints;
    std::vector<platform::Ref<InteractionPoint>> interactionPoints;
    platform::Ref<Puzzle> puzzle;

    void Init();
    void HideMovePoints();
    void HideInteractionPoints();
    // A point the scene held back and the level's script shows later: from then on a move
    // hides it with the others.
    void AddMovePoint(MovePoint* point);
    void PuzzleSolved();
    Puzzle* GetPuzzle() const { return puzzle.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
};

}  // namespace quill
