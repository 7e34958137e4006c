/*
 * Answers ray and sphere queries by walking the colliders that PhysicsWorld offers and testing
 * each one's exact shape, and ties the world's step, clearing and default settings to the engine's
 * loop. A query rejects unusable input, calls SyncForQuery, and only then walks, filtering by
 * trigger setting and layer mask before the costlier shape test. Overloads that take an origin and
 * direction build a Ray and forward to the ones that do the work.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"

namespace quill::platform {

namespace {
// The initializer runs for its side effects during static initialization, which puts the hooks in
// place without a call from elsewhere.
[[maybe_unused]] const bool registered = [] {
    Engine::AddStage(FrameStage::Triggers, [] { PhysicsWorld::Get().Step(Time::deltaTime()); });
    Engine::AddSceneEndHook([] { PhysicsWorld::Get().Clear(); });
    // These statics outlive an app restart within the process, so they are put back by hand. The
    // values repeat the initializers in Physics.h, and the two places must change together.
    Engine::AddAppResetHook([] {
        Physics::gravity = Vector3(0.0f, -9.81f, 0.0f);
        Physics::queriesHitTriggers = true;
        Physics::autoSyncTransforms = true;
    });
    return true;
}();

bool HitsTriggers(QueryTriggerInteraction triggers) {
    if (triggers == QueryTriggerInteraction::UseGlobal) return Physics::queriesHitTriggers;
    return triggers == QueryTriggerInteraction::Collide;
}

// A layer number outside 0 to 31 matches no mask, not even AllLayers, because Contains rejects it.
bool Wanted(const Collider* collider, int layerMask, bool triggers) {
    return (triggers || !collider->isTrigger) &&
           LayerMask::Contains(layerMask, collider->gameObject()->layer);
}

// Equal distances go to the older collider, so that the answer does not depend on the tree.
bool Nearer(float distance, const Collider* collider, float best, const Collider* bestCollider) {
    // The comparison is exact on purpose: with a tolerance, "equal" would no longer be transitive,
    // and std::sort in RaycastAll needs a consistent order.
    if (distance != best) return distance < best;
    return collider->GetInstanceID() < bestCollider->GetInstanceID();
}

// Expects a ray that has been through Unit: a real direction then has a squared length near 1, and
// 0.5 separates it from a zero one. A NaN distance fails the first comparison and is refused too.
bool Usable(const Ray& ray, float maxDistance) {
    return maxDistance >= 0.0f && ray.direction.sqrMagnitude() > 0.5f;
}

// Distances are measured along a unit direction, whatever a caller wrote into the ray.
Ray Unit(const Ray& ray) {
    return Ray(ray.origin, ray.direction);
}
}  // namespace

bool Physics::Raycast(const Ray& anyRay, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    const Ray ray = Unit(anyRay);
    if (!Usable(ray, maxDistance)) return false;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncForQuery();
    const bool withTriggers = HitsTriggers(triggers);
    Collider* best = nullptr;
    float bestDistance = maxDistance;
    Vector3 bestNormal;
    // The callback returns the distance beyond which hits no longer matter. With a limit of 10, a
    // hit at 4 lowers it to 4; a later hit at 6 is dropped, and another at exactly 4 wins only if
    // its collider has the lower instance ID.
    world.ForEachOnRay(ray, maxDistance, [&](int index) {
        Collider* collider = world.collider(index);
        if (!Wanted(collider, layerMask, withTriggers)) return bestDistance;
        float distance = 0.0f;
        Vector3 normal;
        if (!world.shape(index).Raycast(ray, distance, normal)) return bestDistance;
        // Until something is hit, bestDistance is the caller's limit, so a hit exactly at
        // maxDistance still counts.
        if (distance > bestDistance) return bestDistance;
        if (best && !Nearer(distance, collider, bestDistance, best)) return bestDistance;
        best = collider;
        bestDistance = distance;
        bestNormal = normal;
        return bestDistance;
    });
    // A miss returns before `hit` is written, so the caller's struct keeps its earlier contents.
    if (!best) return false;
    hit.point = ray.GetPoint(bestDistance);
    hit.normal = bestNormal;
    hit.distance = bestDistance;
    hit.collider = best;
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& anyRay, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    const Ray ray = Unit(anyRay);
    std::vector<RaycastHit> hits;
    if (!Usable(ray, maxDistance)) return hits;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncForQuery();
    const bool withTriggers = HitsTriggers(triggers);
    world.ForEachOnRay(ray, maxDistance, [&](int index) {
        Collider* collider = world.collider(index);
        float distance = 0.0f;
        Vector3 normal;
        // The shape test knows no range limit, so the distance is checked here as well.
        if (Wanted(collider, layerMask, withTriggers) &&
            world.shape(index).Raycast(ray, distance, normal) && distance <= maxDistance) {
            hits.push_back({ray.GetPoint(distance), normal, distance, Ref<Collider>(collider)});
        }
        // Every hit is wanted, so the reach stays at its full length instead of shrinking as it
        // does in Raycast.
        return maxDistance;
    });
    // The walk promises no order by distance, so the hits are sorted afterwards, with the same
    // tie-break as Raycast.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return Nearer(a.distance, a.collider.get(), b.distance, b.collider.get());
    });
    return hits;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> found;
    // The exact tests square the radius, so against a box -2 would count like 2. Zero passes and
    // asks about a single point.
    if (radius < 0.0f) return found;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.SyncForQuery();
    const bool withTriggers = HitsTriggers(triggers);
    const PhysicsShape sphere = PhysicsShape::Sphere(position, radius);
    // The bounds are only a coarse filter: a collider can touch a corner of that box and still
    // miss the sphere, so Overlaps decides.
    world.ForEachTouching(sphere.bounds(), [&](int index) {
        Collider* collider = world.collider(index);
        if (Wanted(collider, layerMask, withTriggers) && world.shape(index).Overlaps(sphere)) {
            found.push_back(collider);
        }
    });
    return found;
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().Sync();
}

}  // namespace quill::platform
