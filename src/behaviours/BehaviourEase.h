// The ease a scene names for a behaviour's tween, by member name ("OutQuad"); an empty name is
// the tween library's default, an unknown one is logged with the object and falls back to it.
#pragma once

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/tween/Ease.h"

namespace quill {

class BehaviourEase {
public:
    static platform::Ease Resolve(const std::string& name, const platform::Behaviour* owner);
};

}  // namespace quill
