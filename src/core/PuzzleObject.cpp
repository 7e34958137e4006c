/*
 * Switches an object off by the level current when its Start runs; later level changes are not
 * checked here.
 */
#include "core/PuzzleObject.h"

#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

QUILL_TYPE(PuzzleObject, platform::Behaviour) {
    type.Field("disableAfterPuzzle", &PuzzleObject::disableAfterPuzzle)
        .Field("disabledBeforePuzzle", &PuzzleObject::disabledBeforePuzzle);
}

void PuzzleObject::Start() {
    if (!GameManager::instance) return;
    const int level = GameManager::instance->level;
    // With disabledBeforePuzzle 3 and disableAfterPuzzle 5 the object stays at levels 3 and 4; a
    // negative bound is ignored.
    if (disabledBeforePuzzle >= 0 && level < disabledBeforePuzzle) gameObject()->SetActive(false);
    if (disableAfterPuzzle >= 0 && level >= disableAfterPuzzle) gameObject()->SetActive(false);
}

}  // namespace quill
