/*
 * Registers the column layout group, which adds no fields of its own.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}

}  // namespace quill::platform
