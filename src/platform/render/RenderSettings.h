// The scene's distance fog and ambient light. The values are process-wide and go back to their
// defaults when a scene ends and when the app restarts; a scene sets its own by carrying a
// RenderSettings component, whose fields are these values.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/FieldCodec.h"
#include "platform/math/Color.h"

namespace quill::platform {

// How fog thickens with distance: between the start and end distances, or exponentially by
// density (squared: slower near the camera, faster further away).
enum class FogMode { linear, exponential, exponentialSquared };

class RenderSettings : public Behaviour {
public:
    static inline bool fog = false;
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    static inline FogMode fogMode = FogMode::exponentialSquared;
    static inline float fogDensity = 0.01f;
    static inline float fogStartDistance = 0.0f;
    static inline float fogEndDistance = 300.0f;
    static inline Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    static void Reset();
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::FogMode, linear, exponential, exponentialSquared);
