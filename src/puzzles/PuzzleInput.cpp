/*
 * Checks the interaction flag first, then needs a main camera that is both active and enabled.
 */
#include "puzzles/PuzzleInput.h"

#include "core/EventManager.h"
#include "platform/render/Camera.h"

namespace quill {

bool PuzzleInput::Open() {
    if (!EventManager::inInteraction) return false;
    platform::Camera* camera = platform::Camera::main();
    return camera && camera->isActiveAndEnabled();
}

}  // namespace quill
