#include "exploration/Water.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/physics/LayerMask.h"

namespace quill {

using namespace platform;

QUILL_TYPE(Water, Behaviour) {
    type.Field("affectedBy", &Water::affectedBy).Field("splatFX", &Water::splatFX);
}

void Water::Start() {
    thisCollider = GetComponent<Collider>();
}

bool Water::Splashes(const Collider* other) const {
    if (!other || !splatFX || other->isTrigger) return false;
    return LayerMask::Contains(affectedBy, other->gameObject()->layer);
}

GameObject* Water::PlaceSplash(const Collider* other) {
    GameObject* splash = Instantiate(splatFX->gameObject());
    if (!splash) return nullptr;
    const Vector3 body = other->transform()->position();
    splash->transform()->SetPositionAndRotation({body.x, transform()->position().y + 0.03f, body.z},
                                                Quaternion::identity);
    // The template usually waits switched off in the scene; its copies play.
    splash->SetActive(true);
    return splash;
}

void Water::OnTriggerEnter(Collider* other) {
    if (Splashes(other)) PlaceSplash(other);
}

// Leaving shows nothing: the copy is made and taken away again within the frame.
void Water::OnTriggerExit(Collider* other) {
    if (!Splashes(other)) return;
    if (GameObject* splash = PlaceSplash(other)) Destroy(splash);
}

}  // namespace quill
