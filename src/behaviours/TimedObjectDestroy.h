// Removes an object after a time, optionally shrinking it away first and letting its children
// live on as objects of their own.
#pragma once

#include "platform/engine/Behaviour.h"

namespace quill {

class TimedObjectDestroy : public platform::Behaviour {
public:
    float timeout = 1.0f;
    bool detachChildren = false;
    bool animateScale = false;

    // Lets the children go when asked to, and removes the object.
    void DestroyMe();

protected:
    void Start() override;

private:
    void DetachChildren();
};

}  // namespace quill
