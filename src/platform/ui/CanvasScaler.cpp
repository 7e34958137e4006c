/*
 * Registers the scaler's fields and computes pixels per canvas unit, falling back to 1 where the
 * inputs give no usable ratio.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(CanvasScaler, UIBehaviour) {
    type.Field("scaleMode", &CanvasScaler::scaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("match", &CanvasScaler::match)
        .Field("keepVisible", &CanvasScaler::keepVisible);
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    if (scaleMode == ScaleMode::constant) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    // Negated comparisons reject NaN sides as well as zero and negative ones, before they reach
    // the divisions and logarithms.
    if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f) ||
        !(screenSize.x > 0.0f && screenSize.y > 0.0f))
        return 1.0f;
    // Averaging in log space makes match 0.5 fair to both axes: 2x wider and 2x shorter is 1.
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    const float weight = std::clamp(match, 0.0f, 1.0f);
    float scale = std::exp2(logWidth + (logHeight - logWidth) * weight);
    // A 1600x600 screen against an 800x600 reference at match 0 scales by 2; a keepVisible height
    // of 600 lowers that to 600 / 600 = 1.
    if (keepVisible.x > 0.0f) scale = std::min(scale, screenSize.x / keepVisible.x);
    if (keepVisible.y > 0.0f) scale = std::min(scale, screenSize.y / keepVisible.y);
    return scale;
}

}  // namespace quill::platform
