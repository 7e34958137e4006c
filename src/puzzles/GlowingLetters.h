// 3D letters that show as the player comes near: each letter's opacity falls off with its
// distance from the player, opaque at the player and clear from `minDistance` on.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/TextMesh.h"

namespace quill {

class GlowingLetters : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::TextMesh>> letters;
    float minDistance = 5.0f;
    platform::Ref<platform::Transform> player;

    // Within 0-1; transparent when `minDistance` is not positive.
    static float Alpha(float distance, float minDistance);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace quill
