// Clips its children to the graphic on the same object: drawn only inside it, and pressed
// only inside it (a scroll view's viewport).
#pragma once

#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class Mask : public UIBehaviour {
public:
    // Draw the masking graphic itself, not only use it as the clip shape.
    bool showMaskGraphic = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill::platform
