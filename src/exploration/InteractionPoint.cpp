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
    // Once only: a point hidden while in use kept listening.
    EventManager::OnExitInteraction.Unsubscribe(this, &InteractionPoint::ExitInteraction);
    EventManager::OnExitInteraction.Subscribe(this, &InteractionPoint::ExitInteraction);
}

// The point in use hears the end of its interaction even while hidden, so that it is not left
// in use (and untappable) when it is shown again.
void InteractionPoint::OnDisable() {
    if (!active) EventManager::OnExitInteraction.Unsubscribe(this);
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
        if (CameraController* camera = CameraController::instance.get())
            camera->ZoomOnto(CameraPresetName(cameraPreset), cameraSettings, cameraTarget);
        if (Player::instance) {
            Player::instance->canLook = false;
            if (cameraTarget) Player::instance->LookAt(cameraTarget);
        }
        ShowMarker(false);
        EventManager::Interaction(true);
    }
    // On the event manager, so that the event outlives this point's deactivation below.
    if (!triggered && EventManager::instance) EventManager::instance->FireEvent(triggerEvent);
    // In use before a use-once point hides itself, so that it still hears its exit.
    active = true;
    if (triggerOnce) gameObject()->SetActive(false);
    if (!repeating) {
        ShowMarker(false);
        triggered = true;
    }
}

// The camera comes back by itself (the rig hears the exit too); the point only settles its own
// state and lists.
void InteractionPoint::ExitInteraction() {
    if (active && interactionComplete) ReportCompleteAfterExit();
    if (!interactionComplete) {
        ShowMarker(true);
        exitInteractionEvent.Invoke();
    }
    active = false;
    if (!isActiveAndEnabled()) EventManager::OnExitInteraction.Unsubscribe(this);
}

// At the end of the camera's return, on the event manager: a point hidden in the meantime
// still reports.
void InteractionPoint::ReportCompleteAfterExit() {
    if (!EventManager::instance) return;
    TriggerEvent report;
    report.cueEvent = completeInteractionEvent;
    report.invokeDelay = CameraController::kReturnSeconds;
    EventManager::instance->FireEvent(report);
}

void InteractionPoint::CompleteInteraction() {
    interactionComplete = true;
}

}  // namespace quill
