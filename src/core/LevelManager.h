// Switches on a level's decoration set and sky colour the first time the level is shown.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"

namespace quill {

class LevelManager : public platform::Behaviour {
public:
    platform::Ref<platform::Transform> set;
    platform::Color skyColor{0, 0, 0, 0};  // all zero keeps the camera's background

protected:
    void Start() override;
};

}  // namespace quill
