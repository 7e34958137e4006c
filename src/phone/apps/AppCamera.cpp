/*
 * Turns the phone into a window on the world: RunApp clears the background, enables interactions
 * and the main camera, and lets the player look. Start finds the front camera and the icons by
 * their paths in the hierarchy, and a part that is not found is skipped wherever it is used.
 * Interaction changes are followed only while the app is enabled, flashlight changes from the
 * moment a player exists until the app is destroyed. The front camera's own active state is the
 * single record of which view is on.
 */
#include "phone/apps/AppCamera.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "exploration/CameraController.h"
#include "exploration/EnvironmentManager.h"
#include "exploration/Player.h"
#include "phone/PhoneOS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AppCamera, App) {
    type.Field("exitInteractionButton", &AppCamera::exitInteractionButton)
        .Field("allowFrontCamera", &AppCamera::allowFrontCamera)
        .Field("frontCameraUi", &AppCamera::frontCameraUi)
        .Field("frontCameraFog", &AppCamera::frontCameraFog)
        .Field("oldFogSettings", &AppCamera::oldFogSettings)
        .Property<bool>("frontCameraActive", &AppCamera::frontCameraActive, nullptr, true)
        .Method("ToggleFrontCamera", &AppCamera::ToggleFrontCamera)
        .Method("ToggleAllowFrontCamera", &AppCamera::ToggleAllowFrontCamera)
        .Method("ExitInteraction", &AppCamera::ExitInteraction)
        .Method("ToggleInteraction", &AppCamera::ToggleInteraction)
        .Method("OnToggleFlashlight", &AppCamera::OnToggleFlashlight);
}

namespace {
constexpr Color kIconDimmed{0.5f, 0.5f, 0.5f, 1.0f};
}

void AppCamera::Awake() {
    instance = this;
    ListenToFlashlight();
}

// The player may be created after this app; then the subscription waits for the first frame.
void AppCamera::ListenToFlashlight() {
    // Awake and Start both come here, and the flag keeps the second call from subscribing twice.
    if (listening_ || !Player::instance) return;
    Player::instance->onToggleFlashlight.Subscribe(this, &AppCamera::OnToggleFlashlight);
    listening_ = true;
}

void AppCamera::OnDestroy() {
    // The player can be gone before this app at shutdown, hence the test.
    if (Player::instance) Player::instance->onToggleFlashlight.Unsubscribe(this);
    EventManager::OnInteraction.Unsubscribe(this);
}

void AppCamera::Start() {
    ListenToFlashlight();
    Camera* main = CameraController::instance ? CameraController::instance->mainCam.get() : nullptr;
    if (main) {
        if (Transform* front = main->transform()->Find("Front Camera")) {
            frontCamera = front->gameObject()->GetComponent<Camera>();
            // The front view starts closed, so the first ToggleFrontCamera opens it.
            front->gameObject()->SetActive(false);
        }
    }
    frontCameraDisabledIcon = transform()->Find("camera_ui/controls/cam_switch_btn/disabled");
    if (Transform* button = transform()->Find("camera_ui/controls/cam_flashlight_btn"))
        flashlightIcon = button->gameObject()->GetComponent<Image>();
}

// An interaction may have ended while the app was closed (its level passed): the exit button
// shows what is true now.
void AppCamera::OnEnable() {
    // Paired with OnDisable: without that, each reopening would add another subscription.
    EventManager::OnInteraction.Subscribe(this, &AppCamera::ToggleInteraction);
    // The signal reports changes only, so the present state has to be fetched once by hand.
    ToggleInteraction(EventManager::inInteraction);
}

void AppCamera::OnDisable() {
    EventManager::OnInteraction.Unsubscribe(this);
}

void AppCamera::ToggleInteraction(bool state) {
    if (exitInteractionButton) exitInteractionButton->gameObject()->SetActive(state);
}

void AppCamera::RunApp() {
    App::RunApp();
    if (PhoneOS::instance) PhoneOS::instance->ToggleBackground(false);
    if (GameManager::instance) GameManager::instance->ToggleInteractions(true);
    if (CameraController::instance && CameraController::instance->mainCam)
        CameraController::instance->mainCam->SetEnabled(true);
    if (Player::instance) Player::instance->canLook = true;
}

void AppCamera::OnToggleFlashlight(bool state) {
    if (flashlightIcon) flashlightIcon->color = state ? Color::white : kIconDimmed;
}

// False as well when no front camera was found, which lets ToggleAllowFrontCamera ask without a
// test of its own.
bool AppCamera::frontCameraActive() const {
    return frontCamera && frontCamera->gameObject()->activeSelf();
}

void AppCamera::ToggleFrontCamera() {
    if (!frontCamera) return;
    // Closing is handled before the permission is looked at, so an open front view can still be
    // shut after `allowFrontCamera` turns false. ToggleAllowFrontCamera depends on this order.
    if (frontCameraActive()) {
        if (frontCameraUi) frontCameraUi->gameObject()->SetActive(false);
        if (EnvironmentManager::instance)
            EnvironmentManager::instance->ChangeFogSettings(oldFogSettings);
        if (Player::instance) Player::instance->Flashlight(true);
        frontCamera->gameObject()->SetActive(false);
        return;
    }
    if (!allowFrontCamera) return;
    if (frontCameraUi) frontCameraUi->gameObject()->SetActive(true);
    // Must be read before the fog is changed; afterwards it would hold the front camera's fog, and
    // closing would restore that instead of the world's.
    oldFogSettings = EnvironmentManager::CurrentFogSettings();
    if (EnvironmentManager::instance)
        EnvironmentManager::instance->ChangeFogSettings(frontCameraFog);
    if (Player::instance) Player::instance->Flashlight(false);
    frontCamera->gameObject()->SetActive(true);
}

void AppCamera::ToggleAllowFrontCamera(bool state) {
    allowFrontCamera = state;
    if (frontCameraDisabledIcon) frontCameraDisabledIcon->gameObject()->SetActive(!state);
    // Withdrawing permission also closes an open front view. Granting it only hides the disabled
    // icon; the player still has to switch.
    if (!state && frontCameraActive()) ToggleFrontCamera();
}

// Ends the interaction through EventManager and leaves the button alone; hiding it is up to
// ToggleInteraction, the handler of OnInteraction.
void AppCamera::ExitInteraction() {
    EventManager::Interaction(false);
}

}  // namespace quill
