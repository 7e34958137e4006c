// A light source in the scene: sun-like, from a point, or a cone along the object's +Z.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldCodec.h"
#include "platform/math/Color.h"

namespace quill::platform {

enum class LightType { directional, point, spot };
// Spot lights only; the low quality level draws none.
enum class LightShadows { none, hard, soft };

class Light : public Behaviour {
public:
    LightType lightType = LightType::point;
    Color color = Color::white;
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot lights, world units
    float spotAngle = 30.0f;  // full cone angle, degrees
    LightShadows shadows = LightShadows::none;
    // Specks of dust drifting in a spot light's beam.
    bool dustMotes = false;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::LightType, directional, point, spot);
QUILL_ENUM(quill::platform::LightShadows, none, hard, soft);
