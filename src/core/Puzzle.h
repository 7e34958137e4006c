// A level's script: what runs when its puzzle starts and ends, its named events, and the
// answers the player may type.
#pragma once

#include <string>
#include <vector>

#include "core/PlayerResponseEvent.h"
#include "core/PuzzleEvent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"

namespace quill {

class Puzzle : public platform::Behaviour {
public:
    platform::CallbackList startPuzzleEvent;
    platform::CallbackList endPuzzleEvent;
    std::vector<PuzzleEvent> puzzleEvents;
    std::vector<PlayerResponseEvent> playerResponseEvents;

    virtual void InitPuzzle();
    virtual void EndPuzzle();
    void TriggerEvent(const std::string& eventName);
    platform::Routine TriggerEventDelay(platform::CallbackList list, float delay);
    void OnPlayerResponse(const std::string& input);
    // Whether the input holds one of the answers, by the messenger's rule for typed text.
    bool CheckForPlayerResponse(const std::string& input) const;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StopListening();
};

}  // namespace quill
