// How many screen pixels a canvas unit takes: a constant factor (1 by default), or a factor
// that fits a reference resolution to the screen, matching its width (0) or height (1), and
// never so large that an area the canvas must show whole no longer fits on the screen.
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
    // Canvas units that must fit on the screen: a screen far from the reference's shape
    // shrinks the canvas instead of cropping it. A side of 0 sets no bound.
    Vector2 keepVisible{0.0f, 0.0f};

    float ScaleFor(Vector2 screenSize) const;

protected:
    void OnEnable() override { Changed(); }
    void OnDisable() override { Changed(); }
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::CanvasScaler::ScaleMode, constant, scaleWithScreen);
