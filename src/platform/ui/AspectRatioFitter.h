// Keeps its rect at a width-to-height ratio: one side follows the other, or the rect fits
// inside (or covers) its parent, centred.
#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/math/Vector2.h"
#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class AspectRatioFitter : public UIBehaviour {
public:
    enum class AspectMode {
        none,
        widthControlsHeight,
        heightControlsWidth,
        fitInParent,
        envelopeParent
    };

    AspectMode aspectMode = AspectMode::none;
    // Width divided by height.
    float aspectRatio = 1.0f;

    // The canvas pass: the size of the rect along `axis` given its other side and its
    // parent's size, applied to its anchors and sizeDelta; false when the mode leaves it.
    bool Fit(int axis, Vector2 size, Vector2 parentSize);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::AspectRatioFitter::AspectMode, none, widthControlsHeight,
           heightControlsWidth, fitInParent, envelopeParent);
