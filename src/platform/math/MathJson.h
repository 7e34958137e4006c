// JSON forms of the math types as scene files write them: arrays of numbers, rotations also as
// three Euler degrees and colours also as HTML text. Malformed values throw
// nlohmann::json::type_error or other_error naming the type and what was found.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace quill::platform {

void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector2& v);
void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Vector3& v);
void to_json(nlohmann::json& j, const Vector4& v);
void from_json(const nlohmann::json& j, Vector4& v);
// Written [x, y, z, w]; read from four components (normalised) or three Euler angles.
void to_json(nlohmann::json& j, const Quaternion& q);
void from_json(const nlohmann::json& j, Quaternion& q);
// Written [r, g, b, a]; read from three or four channels (alpha 1 if absent) or HTML text.
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
// [x, y, width, height].
void to_json(nlohmann::json& j, const Rect& r);
void from_json(const nlohmann::json& j, Rect& r);

}  // namespace quill::platform
