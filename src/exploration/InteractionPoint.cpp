#include "exploration/InteractionPoint.h"

#include "core/EventManager.h"
#include "exploration/CameraController.h"
#include "exploration/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTween.h"

namespace quill {

using namespace platform;

QUILL_TYPE(InteractionPoint, Behaviour) {
    type.Field("cameraPreset", &InteractionPoint::cameraPreset)
        .Field("cameraSettings", &InteractionPoint::cameraSettings)
        .Field("cameraTarget", &InteractionPoint::cameraTarget)
        .Field("lockInteraction", &InteractionPoint::lockInteraction)
        .Field("triggerEvent", &InteractionPoint::triggerEvent)
        .Field("triggerOnce", &InteractionPoint::triggerOnce)
        .Field("repeating", &InteractionPoint::repeating)
        .Field("exitInteractionEvent", &InteractionPoint::exitInteractionEvent)
        .Field("completeInteractionEvent", &InteractionPoint::completeInteractionEvent)
        .Field("active", &InteractionPoint::active)
        .Field("triggered", &InteractionPoint::triggered)
        .Field("interactionComplete", &InteractionPoint::interactionComplete)
        .Method("TriggerInteraction", &InteractionPoint::TriggerInteraction)
        .Method("ExitInteraction", &InteractionPoint::ExitInteraction)
        .Method("CompleteInteraction", &InteractionPoint::CompleteInteraction);
}

namespace {
constexpr float kSettingEpsilon = 1e-10f;
}  // namespace

void InteractionPoint::Awake() {
    thisCollider = GetComponent<Collider>();
    icon = transform()->Find("icon");
    // Drawn after all scene geometry, so the marker is never hidden inside its object.
    for (SpriteRenderer* sprite : GetComponentsInChildren<SpriteRenderer>(true))
        sprite->material()->renderQueue = Material::kOverlayQueue;
}

void InteractionPoint::OnEnable() {
    mouseDown = false;
    transform()->SetLocalScale(Vector3::one);
    TransformTween::Scale(transform(), 1.0f, 0.3f).From(Vector3::zero).SetEase(Ease::OutBack);
    EventManager::OnExitInteraction.Subscribe(this, &InteractionPoint::ExitInteraction);
}

void InteractionPoint::OnDisable() {
    EventManager::OnExitInteraction.Unsubscribe(this);
}

void InteractionPoint::OnDestroy() {
    EventManager::OnExitInteraction.Unsubscribe(this);
}

// Turned like a billboard: its sprite's face towards the player's head.
void InteractionPoint::LateUpdate() {
    if (!Player::instance) return;
    Transform* head =
        Player::instance->POV ? Player::instance->POV.get() : Player::instance->transform();
    const Vector3 away = transform()->position() - head->position();
    if (away.sqrMagnitude() < kSettingEpsilon) return;
    transform()->SetRotation(Quaternion::LookRotation(away));
}

void InteractionPoint::OnMouseDown() {
    mouseDown = true;
}

void InteractionPoint::OnMouseExit() {
    mouseDown = false;
}

void InteractionPoint::OnMouseUp() {
    if (!mouseDown) return;
    mouseDown = false;
    if (!active) TriggerInteraction();
}

void InteractionPoint::ShowMarker(bool shown) {
    if (thisCollider) thisCollider->SetEnabled(shown);
    if (icon) icon->gameObject()->SetActive(shown);
}

void InteractionPoint::TriggerInteraction() {
    if (active) return;
    if (lockInteraction) {
        CameraController* camera = CameraController::instance.get();
        if (camera) {
            camera->ChangePreset(CameraPresetName(cameraPreset));
            if (cameraSettings.followOffset.sqrMagnitude() >= kSettingEpsilon)
                camera->followOffset = cameraSettings.followOffset;
            if (cameraSettings.lookOffset.sqrMagnitude() >= kSettingEpsilon)
                camera->lookOffset = cameraSettings.lookOffset;
        }
        if (Player::instance) Player::instance->canLook = false;
        if (cameraTarget) {
            if (camera) camera->SetTarget(cameraTarget);
            if (Player::instance) Player::instance->LookAt(cameraTarget);
        }
        ShowMarker(false);
        EventManager::Interaction(true);
    }
    // On the event manager, so that the event outlives this point's deactivation below.
    if (!triggered && EventManager::instance) EventManager::instance->FireEvent(triggerEvent);
    if (triggerOnce) gameObject()->SetActive(false);
    if (!repeating) {
        ShowMarker(false);
        triggered = true;
    }
    active = true;
}

void InteractionPoint::ExitInteraction() {
    if (active) StartRoutine(ExitInteractionRoutine());
    if (!interactionComplete) {
        ShowMarker(true);
        exitInteractionEvent.Invoke();
    }
    active = false;
}

Routine InteractionPoint::ExitInteractionRoutine() {
    Transform* head = Player::instance ? Player::instance->POV.get() : nullptr;
    if (CameraController* camera = CameraController::instance.get()) {
        camera->ChangePreset("Default");
        camera->followSpeed = 6.0f;
        camera->lookSpeed = 1.5f;
        camera->followTarget = head;
    }
    co_await WaitSeconds(0.5f);
    head = Player::instance ? Player::instance->POV.get() : nullptr;
    if (CameraController* camera = CameraController::instance.get()) {
        camera->lookTarget = head;
        camera->ChangePreset("Default");
    }
    if (Player::instance) Player::instance->canLook = true;
    if (interactionComplete) completeInteractionEvent.Invoke();
}

void InteractionPoint::CompleteInteraction() {
    interactionComplete = true;
}

}  // namespace quill
