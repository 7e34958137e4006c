/*
 * Applies a level's decoration set and sky colour once, in Start; whichever is left unset changes
 * nothing.
 */
#include "core/LevelManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/render/Camera.h"

namespace quill {

using namespace platform;

QUILL_TYPE(LevelManager, Behaviour) {
    type.Field("set", &LevelManager::set).Field("skyColor", &LevelManager::skyColor);
}

void LevelManager::Start() {
    if (set) set->gameObject()->SetActive(true);
    // All four channels must be zero: opaque black (0, 0, 0, 1) is applied.
    if (skyColor == Color(0, 0, 0, 0)) return;
    if (Camera* camera = Camera::main()) camera->backgroundColor = skyColor;
}

}  // namespace quill
