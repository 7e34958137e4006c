// The drag the surface puzzles share: rays through the pointer, the follow towards a target,
// the probe under a dropped piece, and the piece's colliders kept off while it is held.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace quill {

class SurfaceDrag {
public:
    // The first hit of a ray from the main camera through the pointer.
    static bool PointerHit(float maxDistance, int layers,
                           platform::QueryTriggerInteraction triggers, platform::RaycastHit& hit);
    // Moves `piece` by the fraction clamp(frame time x speed, 0, 1) of its way to `target`.
    static void Follow(platform::Transform* piece, const platform::Vector3& target, float speed);
    // Straight down from the piece, trigger volumes included. The piece's own colliders are
    // passed, so a collider reaching below its pivot cannot stand in for the surface.
    static bool ProbeBelow(const platform::Transform* piece, float distance, int layers,
                           platform::RaycastHit& hit);
    static bool NameContains(const platform::RaycastHit& hit, std::string_view keyword);

    // Switches the piece's enabled colliders off so that rays pass it; Release gives them back.
    void Hold(platform::Transform* piece);
    void Release();

private:
    std::vector<platform::Ref<platform::Collider>> colliders_;
};

}  // namespace quill
