// How many screen pixels a canvas unit takes: a constant factor (1 by default), or a factor
// that fits a reference resolution to the screen, matching its width (0) or height (1).
#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class CanvasScaler : public UIBehaviour {
public:
    enum class ScaleMode { constant, scaleWithScreen };

    ScaleMode scaleMode = ScaleMode::constant;
    // Constant mode.
    float scaleFactor = 1.0f;
    // Scale-with-screen mode.
    Vector2 referenceResolution{800.0f, 600.0f};
    float match = 0.0f;

    float ScaleFor(Vector2 screenSize) const;

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::CanvasScaler::ScaleMode, constant, scaleWithScreen);
