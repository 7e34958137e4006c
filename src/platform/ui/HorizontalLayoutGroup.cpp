/*
 * Registers the type, adding no fields to its base's.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup) {}

}  // namespace quill::platform
