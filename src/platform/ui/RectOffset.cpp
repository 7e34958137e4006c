/*
 * Binds the four edges to names as a record, the type of Image's border and LayoutGroup's padding.
 */
#include "platform/ui/RectOffset.h"

#include "platform/engine/TypeBuilder.h"

namespace quill::platform {

QUILL_RECORD(RectOffset) {
    type.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

}  // namespace quill::platform
