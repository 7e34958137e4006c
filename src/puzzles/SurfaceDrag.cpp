/*
 * Casts the pointer and drop rays for a dragged piece, moves it, and keeps its colliders off while
 * it is held. The ray and movement helpers are static and keep nothing between calls; the only
 * state is the list that Hold fills and Release empties. Hold must come before dragging, or the
 * pointer ray would stop at the piece instead of the surface behind it.
 */
#include "puzzles/SurfaceDrag.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace quill {

using namespace platform;

bool SurfaceDrag::PointerHit(float maxDistance, int layers, QueryTriggerInteraction triggers,
                             RaycastHit& hit) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    return Physics::Raycast(ray, hit, maxDistance, layers, triggers) && hit.collider;
}

void SurfaceDrag::Follow(Transform* piece, const Vector3& target, float speed) {
    // At speed 20 a frame of 0.02 s covers 0.4 of the gap, and one of 0.05 s or longer ends on the
    // target.
    const float step = Mathf::Clamp01(Time::deltaTime() * speed);
    piece->SetPosition(Vector3::Lerp(piece->position(), target, step));
}

bool SurfaceDrag::ProbeBelow(const Transform* piece, float distance, int layers, RaycastHit& hit) {
    const auto hits = Physics::RaycastAll(piece->position(), Vector3::down, distance, layers,
                                          QueryTriggerInteraction::Collide);
    for (const RaycastHit& candidate : hits) {
        const Transform* at = candidate.transform();
        // ToyBlocks switches the colliders back on before it probes, so the ray can meet the piece
        // itself.
        if (!at || at->IsChildOf(piece)) continue;
        hit = candidate;
        return true;
    }
    return false;
}

bool SurfaceDrag::NameContains(const RaycastHit& hit, std::string_view keyword) {
    return hit.collider && hit.collider->gameObject()->name.find(keyword) != std::string::npos;
}

void SurfaceDrag::Hold(Transform* piece) {
    // Gives a piece still held its colliders back first, so the list belongs to one piece.
    Release();
    for (Collider* collider : piece->gameObject()->GetComponentsInChildren<Collider>(true)) {
        // Colliders that were already off stay out of the list; otherwise Release would switch
        // them on.
        if (!collider->enabled()) continue;
        collider->SetEnabled(false);
        colliders_.emplace_back(collider);
    }
}

void SurfaceDrag::Release() {
    for (auto& collider : colliders_) {
        if (collider) collider->SetEnabled(true);
    }
    colliders_.clear();
}

}  // namespace quill
