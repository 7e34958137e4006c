// The pad's reticle: a small image on the canvas where A taps, shown only while the pad is
// the device in use. It sits on a child of this full-screen object and follows the pad's
// pointer, which rests at the centre while the stick turns the view.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace quill {

class PadReticle : public platform::Behaviour {
public:
    platform::Ref<platform::Image> reticle;

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace quill
