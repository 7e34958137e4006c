// Clips its children to its own rectangle, for drawing and for presses; needs no graphic.
#pragma once

#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class RectMask2D : public UIBehaviour {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill::platform
