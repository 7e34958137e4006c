#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"

namespace quill::platform {

namespace {
// Both lists lose their members in the members' OnDisable, so they never hold a dead one.
struct State {
    std::vector<Collider2D*> colliders;
    std::vector<Rigidbody2D*> bodies;
};
State& state() {
    static State s;
    return s;
}

[[maybe_unused]] const bool registered = [] {
    Engine::AddStage(FrameStage::Triggers, [] { Physics2D::Step(); });
    Engine::AddSceneEndHook([] { state() = State{}; });
    return true;
}();

// Sibling indices from the root down, then the component's place on its object: a key whose
// order is the hierarchy's (an object before its children).
std::vector<int> HierarchyKey(const Collider2D* collider) {
    std::vector<int> key;
    for (const Transform* t = collider->transform(); t; t = t->parent()) {
        key.push_back(t->GetSiblingIndex());
    }
    std::reverse(key.begin(), key.end());
    // Below every child index, so the object's own colliders sort before its children's.
    const auto& components = collider->gameObject()->components();
    const auto own = std::find_if(components.begin(), components.end(),
                                  [&](auto& c) { return c.get() == collider; });
    key.push_back(static_cast<int>(own - components.begin()) - (1 << 30));
    return key;
}
using Shape = Collider2D::WorldShape;

// How far two shapes may overlap before they count as touching only: what float error leaves
// between a stopped body and what stopped it.
constexpr float kSkin = 1e-4f;
// A body that already lies deeper than this inside a collider is not held by it.
constexpr float kDeep = 1e-3f;

struct Span {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    bool empty() const { return enter >= leave; }
};

void Project(const Shape& shape, Vector2 axis, float& low, float& high) {
    low = high = Vector2::Dot(shape.points[0], axis);
    for (int i = 1; i < shape.count; ++i) {
        const float d = Vector2::Dot(shape.points[i], axis);
        low = std::min(low, d);
        high = std::max(high, d);
    }
}

// Narrows `span` to the travel along `direction` over which the shapes overlap seen along
// `axis`.
void Narrow(const Shape& moving, const Shape& other, Vector2 axis, Vector2 direction, Span& span) {
    float aLow, aHigh, bLow, bHigh;
    Project(moving, axis, aLow, aHigh);
    Project(other, axis, bLow, bHigh);
    bLow += kSkin;
    bHigh -= kSkin;
    const float speed = Vector2::Dot(direction, axis);
    if (std::fabs(speed) < 1e-9f) {
        if (!(aLow < bHigh && aHigh > bLow)) span.enter = span.leave = 0.0f;
        return;
    }
    float enter = (bLow - aHigh) / speed, leave = (bHigh - aLow) / speed;
    if (enter > leave) std::swap(enter, leave);
    span.enter = std::max(span.enter, enter);
    span.leave = std::min(span.leave, leave);
}

void NarrowByEdges(const Shape& edges, const Shape& moving, const Shape& other, Vector2 direction,
                   Span& span) {
    for (int i = 0; i < edges.count && !span.empty(); ++i) {
        const Vector2 edge = edges.points[(i + 1) % edges.count] - edges.points[i];
        if (edge.sqrMagnitude() < 1e-12f) continue;
        Narrow(moving, other, Vector2(-edge.y, edge.x).normalized(), direction, span);
    }
}

// The travel along the unit `direction` over which `moving` overlaps `other`.
Span Overlap(const Shape& moving, const Shape& other, Vector2 direction) {
    Span span;
    if (moving.circle && other.circle) {
        const Vector2 apart = moving.centre - other.centre;
        const float reach = moving.radius + other.radius - kSkin;
        const float b = Vector2::Dot(direction, apart);
        const float disc = b * b - (apart.sqrMagnitude() - reach * reach);
        if (disc <= 0.0f || reach <= 0.0f) return {0.0f, 0.0f};
        const float root = std::sqrt(disc);
        return {-b - root, -b + root};
    }
    NarrowByEdges(moving, moving, other, direction, span);
    NarrowByEdges(other, moving, other, direction, span);
    return span;
}

// How far the shapes may travel along `direction` (unit) up to `distance` before they enter
// one of the obstacles.
float Travel(const std::vector<Shape>& shapes, const std::vector<Shape>& obstacles,
             Vector2 direction, float distance) {
    float allowed = distance;
    for (const Shape& shape : shapes) {
        for (const Shape& obstacle : obstacles) {
            const Span span = Overlap(shape, obstacle, direction);
            if (span.empty() || span.leave <= 0.0f || span.enter >= allowed) continue;
            if (span.enter < -kDeep) continue;
            allowed = std::max(span.enter, 0.0f);
            if (allowed <= 0.0f) return 0.0f;
        }
    }
    return allowed;
}

// The moved shapes advanced along one axis by as much of `delta` as the obstacles leave.
float MoveAlong(std::vector<Shape>& shapes, const std::vector<Shape>& obstacles, Vector2 axis,
                float delta) {
    if (delta == 0.0f || !std::isfinite(delta)) return 0.0f;
    const Vector2 direction = delta > 0.0f ? axis : -axis;
    const float travel = Travel(shapes, obstacles, direction, std::fabs(delta));
    for (Shape& shape : shapes) shape.Translate(direction * travel);
    return delta > 0.0f ? travel : -travel;
}

void MoveBlocked(Rigidbody2D* body, Vector2 target) {
    std::vector<Collider2D*> own;
    for (Collider2D* collider : state().colliders) {
        // The hierarchy test first: asking every collider for its body costs more.
        if (!collider->transform()->IsChildOf(body->transform())) continue;
        if (collider->attachedRigidbody() == body) own.push_back(collider);
    }
    if (own.empty()) {
        body->SetPosition(target);
        return;
    }
    std::vector<Shape> shapes, obstacles;
    shapes.reserve(own.size());
    for (Collider2D* collider : own) shapes.push_back(collider->GetWorldShape());
    obstacles.reserve(state().colliders.size());
    for (Collider2D* collider : state().colliders) {
        if (collider->isTrigger || std::find(own.begin(), own.end(), collider) != own.end())
            continue;
        obstacles.push_back(collider->GetWorldShape());
    }
    const Vector2 from = body->position();
    const Vector2 delta = target - from;
    const float dx = MoveAlong(shapes, obstacles, {1.0f, 0.0f}, delta.x);
    const float dy = MoveAlong(shapes, obstacles, {0.0f, 1.0f}, delta.y);
    body->SetPosition(from + Vector2(dx, dy));
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<std::pair<std::vector<int>, Collider2D*>> found;
    for (Collider2D* collider : state().colliders) {
        if (!LayerMask::Contains(layerMask, collider->gameObject()->layer)) continue;
        if (collider->OverlapPoint(point)) found.emplace_back(HierarchyKey(collider), collider);
    }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Collider2D*> colliders;
    for (auto& [key, collider] : found) colliders.push_back(collider);
    return colliders;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    const std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.back();
}

void Physics2D::Add(Collider2D* collider) {
    auto& list = state().colliders;
    if (std::find(list.begin(), list.end(), collider) == list.end()) list.push_back(collider);
}

void Physics2D::Remove(Collider2D* collider) {
    std::erase(state().colliders, collider);
}

void Physics2D::AddBody(Rigidbody2D* body) {
    auto& list = state().bodies;
    if (std::find(list.begin(), list.end(), body) == list.end()) list.push_back(body);
}

void Physics2D::RemoveBody(Rigidbody2D* body) {
    std::erase(state().bodies, body);
}

void Physics2D::Step() {
    for (Rigidbody2D* body : state().bodies) {
        if (!body->pendingMove_) continue;
        const Vector2 target = *body->pendingMove_;
        body->pendingMove_.reset();
        if (body->isKinematic)
            body->SetPosition(target);
        else
            MoveBlocked(body, target);
    }
}

}  // namespace quill::platform
