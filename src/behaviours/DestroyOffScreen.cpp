/*
 * Destroys the whole game object, not just this behaviour, as soon as the invisibility callback
 * arrives.
 */
#include "behaviours/DestroyOffScreen.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

using namespace platform;

QUILL_TYPE(DestroyOffScreen, Behaviour) {}

void DestroyOffScreen::OnBecameInvisible() {
    Destroy(gameObject());
}

}  // namespace quill
