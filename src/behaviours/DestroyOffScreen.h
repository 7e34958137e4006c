// Removes an object once no camera sees it any more: debris and effects that have done their part.
#pragma once

#include "platform/engine/Behaviour.h"

namespace quill {

class DestroyOffScreen : public platform::Behaviour {
public:
    void OnBecameInvisible() override;
};

}  // namespace quill
