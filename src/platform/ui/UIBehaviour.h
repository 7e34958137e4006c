// Base of the UI components: a behaviour that lives on a RectTransform.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/ui/RectTransform.h"

namespace quill::platform {

class UIBehaviour : public Behaviour {
public:
    // Null when the object has a plain Transform (it then takes no part in the canvas).
    RectTransform* rectTransform() const { return RectTransform::Of(transform()); }

protected:
    UIBehaviour() = default;
    // Sets (or, with null, clears) this component's slot in its RectTransform's parts and
    // tells the canvas pass that what it lists has changed.
    template <class T>
    void Claim(T* RectTransform::Parts::*slot, T* self) {
        if (RectTransform* rect = rectTransform()) {
            T*& held = rect->parts().*slot;
            if (self || held == static_cast<T*>(this)) held = self;
        }
        Changed();
    }
    static void Changed();
};

}  // namespace quill::platform
