// Something a canvas draws and hit tests: a colour and whether presses stop on it.
#pragma once

#include "platform/math/Color.h"
#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class Canvas;

class Graphic : public UIBehaviour {
public:
    Color color = Color::white;
    // Presses stop on it (and go to it or its ancestors) instead of what lies below.
    bool raycastTarget = true;

    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;
    // The colour as the player sees it, with the alpha of the canvas groups above.
    Color EffectiveColor() const;

    // What a layout group or a size fitter reads as this graphic's preferred size.
    virtual float preferredWidth() const { return 0.0f; }
    virtual float PreferredHeight(float width) const {
        (void)width;
        return 0.0f;
    }

protected:
    Graphic() = default;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace quill::platform
