#include "platform/physics/Physics2D.h"

#include <algorithm>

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
        body->SetPosition(target);
    }
}

}  // namespace quill::platform
