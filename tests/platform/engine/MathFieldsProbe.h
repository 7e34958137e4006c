// A behaviour whose fields are all math types, registered in a file that sees only this header
// and the type builder: the codecs it gets must be the same as everywhere else.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace quill::platform::testing {

class MathFieldsProbe : public Behaviour {
public:
    Color tint = Color::white;
    Vector2 offset;
    Vector3 center;
    Vector4 weights;
    Quaternion turn = Quaternion::identity;
    Rect area;
};

}  // namespace quill::platform::testing
