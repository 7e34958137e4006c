// The camera app, the game's play mode: while it runs the phone shows the world, the player
// can look and the level's interactions are live. It also switches to the front camera and
// offers the button that ends an interaction.
#pragma once

#include "exploration/FogSettings.h"
#include "phone/App.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace quill {

class AppCamera : public App {
public:
    static inline platform::Ref<AppCamera> instance;

    platform::Ref<platform::Transform> exitInteractionButton;
    bool allowFrontCamera = true;
    platform::Ref<platform::RectTransform> frontCameraUi;
    FogSettings frontCameraFog;
    FogSettings oldFogSettings;

    void RunApp() override;
    void ToggleFrontCamera();
    void ToggleAllowFrontCamera(bool state);
    void ExitInteraction();
    void ToggleInteraction(bool state);
    void OnToggleFlashlight(bool state);

    bool frontCameraActive() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ListenToFlashlight();

    platform::Ref<platform::Camera> frontCamera;
    platform::Ref<platform::Transform> frontCameraDisabledIcon;
    platform::Ref<platform::Image> flashlightIcon;
    bool listening_ = false;
};

}  // namespace quill
