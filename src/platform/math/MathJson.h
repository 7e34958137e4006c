// JSON forms of the math types as scene files write them: arrays of numbers, rotations also as
// three Euler degrees and colours also as HTML text. Malformed values throw
// nlohmann::json::type_error or other_error naming the type and what was found.
// The functions are declared beside each type, so that a field codec finds the same ones
// whichever headers a source file includes; this header gathers them for the definitions.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
