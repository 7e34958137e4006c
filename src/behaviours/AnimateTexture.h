// Scrolls a texture of the object's material at a steady speed (running water, drifting mist)
// once a camera has seen the object; optionally removes the object when it leaves the view.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/render/Material.h"

namespace quill {

class AnimateTexture : public platform::Behaviour {
public:
    std::string targetTexture = "_MainTex";
    int materialIndex = 0;
    std::string targetX;
    std::string targetY;
    platform::Vector2 offsetSpeed{1.0f, 1.0f};
    // Zero keeps the material's own tiling.
    platform::Vector2 tiling{0.0f, 0.0f};
    bool destroyOffScreen = false;
    bool isActive = false;
    platform::Ref<platform::Material> mat;
    platform::Vector2 initValue{0.0f, 0.0f};

    // The material as it is now, for reading by name; null before the first frame.
    std::shared_ptr<platform::Material> matState() const;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace quill
