// A chest lid covered with tiles that cycle through a few symbols when tapped; the pattern of
// symbols must match the solution.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/render/SpriteRenderer.h"

namespace quill {

class XOChest : public platform::Behaviour {
public:
    int interactLayers = platform::Physics::DefaultRaycastLayers;
    // The symbols in cycling order; a tile showing sprites[k] has symbol index k.
    std::vector<std::string> sprites;
    platform::AudioClip drawSound;
    // One decimal digit per tile, in tileSprites order.
    std::string correctSet = std::string(27, '0');
    bool success = false;
    platform::CallbackList successEvent;
    platform::Ref<platform::AudioSource> thisAudio;
    std::vector<platform::Ref<platform::SpriteRenderer>> tileSprites;
    std::string currentSet;

    void CheckSet();
    void Success();
    // The symbol index the renderer shows, -1 when its image is not one of `sprites`.
    int SymbolOf(const platform::SpriteRenderer& tile) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Tap();
    void Turn(platform::SpriteRenderer& tile);

    platform::Ref<platform::Transform> tiles;
};

}  // namespace quill
