/*
 * Registers the base type of UI components and lets them mark the canvas system dirty.
 */
#include "platform/ui/UIBehaviour.h"

#include "platform/engine/TypeBuilder.h"
#include "platform/ui/CanvasSystem.h"

namespace quill::platform {

QUILL_TYPE(UIBehaviour, Behaviour) {}

void UIBehaviour::Changed() {
    CanvasSystem::MarkDirty();
}

}  // namespace quill::platform
