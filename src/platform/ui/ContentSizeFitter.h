// Sizes its own rect to what its content asks for (the group or text on the same object),
// per axis: a list that grows with its entries, a label as wide as its text.
#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class ContentSizeFitter : public UIBehaviour {
public:
    enum class FitMode { unconstrained, minSize, preferredSize };

    FitMode horizontalFit = FitMode::unconstrained;
    FitMode verticalFit = FitMode::unconstrained;

    FitMode fitOn(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::ContentSizeFitter::FitMode, unconstrained, minSize, preferredSize);
