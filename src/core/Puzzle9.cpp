#include "core/Puzzle9.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "puzzles/RosesPuzzle.h"

namespace quill {

using namespace platform;

QUILL_TYPE(Puzzle9, Puzzle) {
    type.Field("roses", &Puzzle9::roses)
        .Field("solvedEvent", &Puzzle9::solvedEvent)
        .Field("solved", &Puzzle9::solved);
}

void Puzzle9::InitPuzzle() {
    Puzzle::InitPuzzle();
    started = true;
    if (!roses)
        Log::Info("{}: Puzzle9 has no roses; the level cannot end by them",
                  Scene::PathOf(gameObject()));
}

// Watched only once the level has started, so that a vase set up full in the scene cannot end
// the level before the player is in it.
void Puzzle9::Update() {
    if (!started || solved || !roses || !roses->AllMatched()) return;
    solved = true;
    // The roses are all home: no more carrying while the level ends.
    roses->success = true;
    TriggerEvent(solvedEvent);
}

}  // namespace quill
