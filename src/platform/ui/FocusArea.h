// Where the player's eye rests: a rect of a canvas (the phone's outline). Around it the world
// is dimmed by `outsideColor`, and a backend may draw it there at `outsideScale` of the
// screen's resolution, which the dimming hides; inside, it is drawn as always. The headless
// backend draws nothing and ignores it. With several areas, the last one enabled counts.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class FocusArea : public UIBehaviour {
public:
    float outsideScale = 0.5f;
    // What the world around the area is multiplied by.
    Color outsideColor = Color::white;

    // The last enabled area on an active object of an active canvas, or null.
    static FocusArea* current();
    // The bounds of its rect on the screen, in pixels from the bottom-left.
    Rect ScreenBounds() const;
    // `outsideScale` as a backend may use it: 1 (the whole screen sharp) when it is not above
    // 0 and at most 1, which is logged once.
    float Scale();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool warned_ = false;
};

}  // namespace quill::platform
