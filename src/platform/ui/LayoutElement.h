// Overrides the sizes a layout group or size fitter reads for this element; a negative value
// leaves that size to the element's graphic or group.
#pragma once

#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class LayoutElement : public UIBehaviour {
public:
    // The parent's layout group leaves this element where it is.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    // Beats the graphic's and group's sizes (priority 0) when higher.
    int layoutPriority = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill::platform
