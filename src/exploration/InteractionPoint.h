// A tappable marker on an object: zooms the camera onto it through a preset, locks the free
// look and fires the point's scripted event; the exit signal ends its use.
#pragma once

#include "core/TriggerEvent.h"
#include "exploration/CameraPreset.h"
#include "exploration/CameraPresetSelect.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace quill {

class InteractionPoint : public platform::Behaviour {
public:
    CameraPresetSelect cameraPreset = CameraPresetSelect::Default;
    CameraPreset cameraSettings;
    platform::Ref<platform::Transform> cameraTarget;
    bool lockInteraction = true;
    TriggerEvent triggerEvent;
    bool triggerOnce = false;
    bool repeating = false;
    platform::CallbackList exitInteractionEvent;
    platform::CallbackList completeInteractionEvent;
    bool active = false;
    bool triggered = false;
    bool interactionComplete = false;

    void TriggerInteraction();
    void ExitInteraction();
    void CompleteInteraction();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnMouseDown() override;
    void OnMouseExit() override;
    void OnMouseUp() override;

private:
    void ShowMarker(bool shown);
    void ReportCompleteAfterExit();

    platform::Ref<platform::Collider> thisCollider;
    platform::Ref<platform::Transform> icon;
    bool mouseDown = false;
};

}  // namespace quill
