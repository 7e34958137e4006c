#include "platform/physics/ColliderPointer.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/PointerTargets.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

namespace quill::platform {

namespace {

struct State {
    Ref<Collider> hovered;
    Ref<Collider> pressed;
};
State& state() {
    static State s;
    return s;
}

// Every behaviour of the collider's object hears it, as engine events go, and then those of
// the object its body belongs to: the keys of a keypad are child colliders of one body.
template <class Call>
void TellObject(GameObject* object, Call call) {
    Ref<GameObject> alive(object);
    const auto behaviours = object->GetComponents<Behaviour>();
    std::vector<Ref<Behaviour>> refs(behaviours.begin(), behaviours.end());
    for (auto& behaviour : refs) {
        if (!alive) return;
        if (behaviour) call(*behaviour);
    }
}

template <class Call>
void Tell(Collider* collider, Call call) {
    if (!collider) return;
    Ref<GameObject> own(collider->gameObject());
    Rigidbody* body = collider->attachedRigidbody();
    Ref<GameObject> bodyObject(body ? body->gameObject() : nullptr);
    TellObject(own.get(), call);
    if (bodyObject && bodyObject.get() != own.get()) TellObject(bodyObject.get(), call);
}

// The screen point at which a scripted click presses a 3D object: its collider's centre.
std::optional<Vector2> LocateCollider(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    auto* collider = object->GetComponent<Collider>();
    Camera* camera = Camera::main();
    if (!collider || !collider->enabled() || !camera) return std::nullopt;
    const Vector3 at = camera->WorldToScreenPoint(collider->bounds().center);
    if (at.z <= 0.0f || at.x < 0 || at.y < 0 || at.x > Screen::width() || at.y > Screen::height()) {
        return std::nullopt;
    }
    return Vector2(at.x, at.y);
}

[[maybe_unused]] const bool registered = [] {
    // After the UI's routing (order 0), so that a press on the UI is known to be one.
    Input::AddFrameHook(100, [] { ColliderPointer::Update(); });
    Engine::AddSceneEndHook([] { ColliderPointer::Reset(); });
    PointerTargets::AddLocator(LocateCollider);
    return true;
}();

}  // namespace

Collider* ColliderPointer::ColliderAt(float x, float y) {
    Camera* camera = Camera::main();
    if (!camera || !camera->isActiveAndEnabled()) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay({x, y}), hit, camera->farClipPlane))
        return nullptr;
    return hit.collider.get();
}

void ColliderPointer::Update() {
    State& s = state();
    const Vector2 pointer = Input::mousePosition();
    // The UI lies over the world: where the pointer is on it, no collider is under it, so a
    // press that slides onto the UI leaves its collider as it would leave it for another.
    Collider* current = EventSystem::current()->IsPointerOverGameObject()
                            ? nullptr
                            : ColliderAt(pointer.x, pointer.y);
    if (s.hovered && s.hovered.get() != current)
        Tell(s.hovered.get(), [](Behaviour& b) { b.OnMouseExit(); });
    s.hovered = current;

    if (Input::GetMouseButtonDown(0)) {
        s.pressed = current;
        Tell(s.pressed.get(), [](Behaviour& b) { b.OnMouseDown(); });
    }
    if (Input::GetMouseButtonUp(0) && s.pressed) {
        Ref<Collider> pressed = s.pressed;
        s.pressed = nullptr;
        Tell(pressed.get(), [](Behaviour& b) { b.OnMouseUp(); });
        if (pressed && pressed.get() == current)
            Tell(pressed.get(), [](Behaviour& b) { b.OnMouseUpAsButton(); });
    }
}

void ColliderPointer::Reset() {
    state() = State{};
}

}  // namespace quill::platform
