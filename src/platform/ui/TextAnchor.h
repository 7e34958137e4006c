// Where text sits in its rect and where a layout group puts its children: a row (upper,
// middle, lower) and a column (left, center, right).
#pragma once

#include "platform/engine/FieldCodec.h"

namespace quill::platform {

enum class TextAnchor {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::TextAnchor, upperLeft, upperCenter, upperRight, middleLeft,
           middleCenter, middleRight, lowerLeft, lowerCenter, lowerRight);
