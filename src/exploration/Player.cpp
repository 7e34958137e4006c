/*
 * Turns the player's body and head from drags and stick tilt, walks the body by input axes or to a
 * given point, and runs the heartbeat and flashlight. Drags, the stick, MoveTo and LookAt meet in
 * lookRotation (pitch, yaw and roll in degrees), which ApplyLook copies to the transforms each
 * frame, so a turn made directly on the head lasts only if it is stored there too. MoveAt tweens
 * the body while the camera bobs, and EndBob then clears isMoving and invokes onMoved, which move
 * points wait for. The heartbeat keeps itself going by scheduling its next beat.
 */
#include "exploration/Player.h"

#include <cmath>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "exploration/CameraController.h"
#include "phone/PhoneOS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Gamepad.h"
#include "platform/input/GamepadPointer.h"
#include "platform/input/Input.h"
#include "platform/math/MathJson.h"
#include "platform/render/RenderTween.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TouchScreenKeyboard.h"

namespace quill {

using namespace platform;

QUILL_TYPE(Player, Behaviour) {
    type.Field("sensitivity", &Player::sensitivity)
        .Field("lookRotationMax", &Player::lookRotationMax)
        .Field("stickLookSpeed", &Player::stickLookSpeed)
        .Field("moveSpeed", &Player::moveSpeed)
        .Field("POV", &Player::POV)
        .Field("thisAudio", &Player::thisAudio)
        .Field("heartbeatSound", &Player::heartbeatSound)
        .Field("heartbeatVolume", &Player::heartbeatVolume)
        .Field("footstepSounds", &Player::footstepSounds)
        .Field("flashlightColor", &Player::flashlightColor)
        .Field("flashlightIcon", &Player::flashlightIcon)
        .Field("ready", &Player::ready)
        .Field("canLook", &Player::canLook)
        .Field("canMove", &Player::canMove)
        .Field("inInteraction", &Player::inInteraction)
        .Field("isMoving", &Player::isMoving)
        .Field("dead", &Player::dead)
        .Field("heartbeat", &Player::heartbeat)
        .Field("lookRotation", &Player::lookRotation)
        .Property<bool>("flashlightOn", &Player::flashlightOn, nullptr, true)
        .Method("Init", &Player::Init)
        .Method("MoveTo", &Player::MoveTo)
        .Method("LookAt", &Player::LookAt)
        .Method("ResetCamera", &Player::ResetCamera)
        .Method("Heartbeat", &Player::Heartbeat)
        .Method("ChangeHeartbeat", &Player::ChangeHeartbeat)
        .Method("ToggleFlashlight", &Player::ToggleFlashlight)
        .Method("Flashlight", &Player::Flashlight)
        .Method("AllowFlashlight", &Player::AllowFlashlight)
        .Method("ToggleLook", &Player::ToggleLook)
        .Method("ToggleMove", &Player::ToggleMove)
        .Method("ToggleInteraction", &Player::ToggleInteraction)
        .Method("Die", &Player::Die);
}

namespace {
constexpr float kBobHeight = 0.075f;

// Null without a rig or without its main camera; MoveAt then walks without the bob.
Transform* MainCameraTransform() {
    if (!CameraController::instance || !CameraController::instance->mainCam) return nullptr;
    return CameraController::instance->mainCam->transform();
}

// The signed shortest turn from zero: 270 becomes -90, while 90 stays 90.
float WrapHalfTurn(float degrees) {
    return Mathf::DeltaAngle(0.0f, degrees);
}
}  // namespace

void Player::Awake() {
    instance = this;
    // The camera rig looks for the head while it is created, before this body's first frame.
    if (!POV) POV = transform()->Find("POV");
}

void Player::Start() {
    if (!POV) POV = transform()->Find("POV");
    if (Transform* light = transform()->Find("flashlight")) {
        flashlight = light->gameObject()->GetComponent<Light>();
        // Dark at the start, whatever the scene saved.
        if (flashlight) flashlight->SetEnabled(false);
    }
    if (flashlightIcon) {
        flashlightDisabledIcon = flashlightIcon->Find("disabled");
        if (flashlightDisabledIcon) flashlightDisabledIcon->gameObject()->SetActive(false);
    }
    if (!thisAudio) thisAudio = GetComponent<AudioSource>();
    if (Transform* heart = transform()->Find("heart"))
        heartAudio = heart->gameObject()->GetComponent<AudioSource>();
    // The facing given in the scene becomes the starting look, so the first drag turns on from
    // there instead of from zero.
    lookRotation = LookAnglesOf(transform()->eulerAngles());
    EventManager::OnInteraction.Subscribe(this, &Player::ToggleInteraction);
    // The first beat comes one interval after the start: at a rate of 60, one second later.
    Invoke("Heartbeat", BeatInterval(heartbeat));
}

void Player::OnDestroy() {
    EventManager::OnInteraction.Unsubscribe(this);
}

// The camera app shows the world, switches the level's interactions on and lets the player look.
void Player::Init() {
    if (PhoneOS::instance) PhoneOS::instance->RunApp("Camera");
}

bool Player::CameraShown() const {
    Transform* camera = MainCameraTransform();
    // The rig can be dereferenced here because a non-null transform already proves that it and its
    // camera exist.
    return camera && CameraController::instance->mainCam->isActiveAndEnabled();
}

bool Player::WorldShown() const {
    return CameraShown() && EventSystem::current()->currentSelectedGameObject() == nullptr;
}

// A drag that starts on a control must not turn the view, so a drag looks only while nothing
// is selected; the stick presses no control, and only typing holds it back.
void Player::Update() {
    const bool shown = WorldShown();
    if (shown) Look();
    if (CameraShown() && !TouchScreenKeyboard::visible()) LookWithStick();
    // Runs even while the world is hidden, so that angles set by MoveTo or LookAt still reach the
    // transforms.
    ApplyLook();
    if (shown) Walk();
}

Vector3 Player::LookAnglesOf(Vector3 eulerAngles) {
    return {WrapHalfTurn(eulerAngles.x), WrapHalfTurn(eulerAngles.y), eulerAngles.z};
}

// Angles read from a transform come as 0–360: looking 10 degrees up is 350, which the limits
// would clamp to looking down, so the start is brought to ±180 first.
Vector3 Player::DragLook(Vector3 lookRotation, Vector3 mouseStart, Vector3 pointer,
                         Vector2 sensitivity, Vector2 lookRotationMax) {
    lookRotation = LookAnglesOf(lookRotation);
    // Yaw follows the pointer: at sensitivity 1, a move of 0.1 turns 10 degrees. A limit of
    // exactly -1 leaves its axis free; otherwise, with a limit of 45, a yaw of 40 plus those 10
    // degrees stops at 45. The limits are measured from zero, not from where the drag began.
    float yaw = lookRotation.y + (pointer.x - mouseStart.x) * sensitivity.x * 100.0f;
    if (lookRotationMax.x != -1.0f) yaw = Mathf::Clamp(yaw, -lookRotationMax.x, lookRotationMax.x);
    // The factor is negative because a positive pitch looks down: moving the pointer up has to
    // lower it.
    float pitch = lookRotation.x + (pointer.y - mouseStart.y) * sensitivity.y * -100.0f;
    if (lookRotationMax.y != -1.0f)
        pitch = Mathf::Clamp(pitch, -lookRotationMax.y, lookRotationMax.y);
    return {pitch, yaw, lookRotation.z};
}

void Player::Look() {
    if (Input::GetMouseButtonDown(0)) {
        // The press only records where the drag begins; turning in this frame would measure from
        // the end of the previous drag.
        mouseStart = GameManager::GetRelativeMousePosition();
        return;
    }
    if (!Input::GetMouseButton(0) || !canLook || inInteraction) return;
    const Vector3 pointer = GameManager::GetRelativeMousePosition();
    lookRotation = DragLook(lookRotation, mouseStart, pointer, sensitivity, lookRotationMax);
    // The start moves along with the pointer, so each frame adds only its own movement; a fixed
    // start would add the whole distance again every frame.
    mouseStart = pointer;
}

Vector3 Player::StickLook(Vector3 lookRotation, Vector2 tilt, float seconds, Vector2 speed,
                          Vector2 lookRotationMax) {
    // Squared tilt: a small push turns slowly enough to line the reticle up on a marker.
    const float strength = std::sqrt(tilt.x * tilt.x + tilt.y * tilt.y);
    const Vector2 curved = tilt * strength;
    // As a drag of that many degrees at a sensitivity of one degree per hundredth of the screen.
    const Vector3 drag{curved.x * speed.x * seconds / 100.0f, curved.y * speed.y * seconds / 100.0f,
                       0.0f};
    // The sensitivity of 1 multiplies by the 100 divided out above: full sideways tilt at speed 90
    // for 0.02 seconds gives a drag of 0.018, which turns 1.8 degrees.
    return DragLook(lookRotation, Vector3::zero, drag, {1.0f, 1.0f}, lookRotationMax);
}

// The stick looks only where a drag could; elsewhere it moves the pad's cursor instead.
void Player::LookWithStick() {
    if (!canLook || inInteraction || !Gamepad::connected()) return;
    // Called before the tilt is read, so a centred stick counts as looking too.
    GamepadPointer::StickLooks();
    const Vector2 tilt = Gamepad::GetStick(Gamepad::Stick::left);
    if (tilt.x == 0.0f && tilt.y == 0.0f) return;
    lookRotation =
        StickLook(lookRotation, tilt, Time::deltaTime(), stickLookSpeed, lookRotationMax);
}

// Exactly zero look angles leave the body, head and light as they are.
void Player::ApplyLook() {
    if (lookRotation.sqrMagnitude() < 1e-10f) return;
    // Pitch goes to the head alone and yaw to the body, which stays upright when the player looks
    // up or down. The light takes the full angles in world space.
    if (POV) POV->SetLocalEulerAngles({lookRotation.x, 0.0f, 0.0f});
    transform()->SetEulerAngles({0.0f, lookRotation.y, lookRotation.z});
    if (flashlight) flashlight->transform()->SetEulerAngles(lookRotation);
}

void Player::Walk() {
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    if (h == 0.0f && v == 0.0f) return;
    // Walking away ends a zoomed-in interaction, as a move point does.
    if (EventManager::inInteraction) EventManager::Interaction(false);
    // Full deflection covers 3 units per second on its axis, whatever the frame rate.
    transform()->Translate(Vector3(h * 3.0f, 0.0f, v * 3.0f) * Time::deltaTime());
}

// Whole units of distance, rounded down: 3.7 gives 3 steps. The minimum of one keeps MoveAt from
// dividing by zero on a very short walk.
int Player::BobSteps(float distance) {
    const int whole = static_cast<int>(distance);
    return whole < 1 ? 1 : whole;
}

// Seconds between beats: 120 per minute gives 0.5. Zero or a negative rate counts as 60, which
// keeps the division valid.
float Player::BeatInterval(int heartbeat) {
    return 60.0f / static_cast<float>(heartbeat > 0 ? heartbeat : 60);
}

// A refused call changes nothing and invokes no event of its own; a walk already running goes on
// to its own end.
void Player::MoveAt(Vector3 movePos, float overrideSpeed) {
    if (!canMove || TweenManager::IsTweening(transform())) return;
    isMoving = true;
    const Vector3 from = transform()->position();
    // The walk keeps the body's present height, so a marker may float or lie on the floor.
    const Vector3 target(movePos.x, from.y, movePos.z);
    const float distance = Vector3::Distance(from, target);
    // Exactly -1 asks for the player's own speed; other values that are not positive reach the
    // fallback below, since the duration is a division by speed.
    float speed = overrideSpeed == -1.0f ? moveSpeed : overrideSpeed;
    if (speed <= 0.0f) {
        const float fallback = moveSpeed > 0.0f ? moveSpeed : 1.0f;
        Log::Info("{}: move speed {} is not positive; walking at {}", Scene::PathOf(gameObject()),
                  speed, fallback);
        speed = fallback;
    }
    const float duration = distance / speed;
    // The callbacks hold a reference they can test, because the player may be destroyed before the
    // tweens end.
    Ref<Player> self(this);
    Tween walk = TransformTween::Move(transform(), target, duration).SetEase(Ease::Linear);

    Transform* camera = MainCameraTransform();
    if (!camera) {
        // With no bob to finish, the walk itself has to report the arrival.
        walk.OnComplete([self] {
            if (self) self->EndBob();
        });
        return;
    }
    camera->SetLocalPosition(Vector3::zero);
    const int steps = BobSteps(distance);
    // The steps share the walk's duration, so both end together: 4.5 units at speed 1.5 take 3
    // seconds, in 4 steps of 0.75. Steps alternate up and down, so an odd count ends with the
    // camera raised, and EndBob lowers it.
    TransformTween::LocalMoveY(camera, kBobHeight, duration / static_cast<float>(steps))
        .SetEase(Ease::InOutQuart)
        .SetLoops(steps, LoopType::Yoyo)
        .OnStepComplete([self] {
            if (self) self->PlayFootstep();
        })
        .OnComplete([self] {
            if (self) self->EndBob();
        });
}

void Player::PlayFootstep() {
    if (!footstepSounds.empty() && thisAudio) {
        const int pick = Random::Range(0, static_cast<int>(footstepSounds.size()));
        thisAudio->PlayOneShot(footstepSounds[pick]);
    }
    if (GameManager::instance) GameManager::instance->Vibration("Soft");
}

void Player::EndBob() {
    if (Transform* camera = MainCameraTransform()) TransformTween::LocalMoveY(camera, 0.0f, 0.3f);
    // Cleared before the event, so that its listeners find the player at rest.
    isMoving = false;
    onMoved.Invoke();
}

// Jumps at once, taking the target's height too, unlike MoveAt. It does not invoke onMoved, and
// the new facing shows when ApplyLook next runs.
void Player::MoveTo(Transform* target) {
    if (!target) return;
    transform()->SetPosition(target->position());
    lookRotation = LookAnglesOf(target->eulerAngles());
}

void Player::LookAt(Transform* target) {
    if (!POV) return;
    if (target) {
        POV->LookAt(target->position());
    } else {
        // No target means level and straight ahead in world space.
        POV->SetRotation(Quaternion::identity);
    }
    const Vector3 world = POV->eulerAngles();
    // Pitch is read locally and yaw in world space, matching how ApplyLook splits them between
    // head and body. Without this, the next frame would turn the head back to the old angles.
    lookRotation = LookAnglesOf({POV->localEulerAngles().x, world.y, world.z});
}

void Player::ResetCamera() {
    LookAt(nullptr);
}

// Each beat calms a raised rate by 3: 90 becomes 87, with volume 0.145 and pitch 1.29. A rate of
// 61 drops to 58 and is still heard at about 0.097; the beat after that is silent.
void Player::Heartbeat() {
    if (heartbeat >= 61) {
        heartbeat -= 3;
        heartbeatVolume = static_cast<float>(heartbeat) / 600.0f;
    } else {
        heartbeatVolume = 0.0f;
    }
    if (heartAudio) {
        heartAudio->pitch = static_cast<float>(heartbeat) / 60.0f * 0.2f + 1.0f;
        heartAudio->volume = heartbeatVolume;
        heartAudio->clip = heartbeatSound;
        heartAudio->Play();
    }
    // Uses the lowered rate, so the beats spread out as it falls. Silent beats are scheduled too,
    // which lets a later ChangeHeartbeat be picked up.
    Invoke("Heartbeat", BeatInterval(heartbeat));
}

void Player::ChangeHeartbeat(int bmp) {
    // Takes effect at the next beat; the wait already running keeps its length.
    heartbeat = bmp;
}

bool Player::flashlightOn() const {
    return flashlight && flashlight->enabled();
}

void Player::ToggleFlashlight() {
    Flashlight(!flashlightOn());
    // Reports the light's real state after the attempt, so a refused toggle announces the
    // unchanged one.
    onToggleFlashlight.Invoke(flashlightOn());
}

void Player::Flashlight(bool state) {
    if (!allowFlashlight) return;
    if (flashlight) {
        Ref<Light> light = flashlight;
        // Ends an earlier fade or a flicker still waiting out its delay, which would otherwise
        // recolour the light after this switch.
        TweenManager::Kill(light.get());
        light->SetEnabled(state);
        if (state) {
            light->color = flashlightColor;
            RenderTween::LightColor(light.get(), flashlightColor, 0.3f)
                .From(Color(0.0f, 0.0f, 0.0f, 1.0f));
            // After 3 seconds the light flickers to grey and back twice: four legs of 0.1 seconds,
            // an even count, so it ends on the colour it started from.
            RenderTween::LightColor(light.get(), Color(0.5f, 0.5f, 0.5f, 1.0f), 0.1f)
                .SetDelay(3.0f)
                .SetLoops(4, LoopType::Yoyo);
        }
    }
    if (GameManager::instance && GameManager::instance->reflections)
        GameManager::instance->SetReflectionsObject(state);
}

void Player::AllowFlashlight(bool state) {
    // Flashlight obeys the permission as it stood before this call, so forbidding must switch the
    // light off before the flag changes. Allowing it from the forbidden state only lifts the lock;
    // the light stays off until it is next switched on.
    Flashlight(state);
    allowFlashlight = state;
    if (flashlightDisabledIcon) flashlightDisabledIcon->gameObject()->SetActive(!allowFlashlight);
}

void Player::ToggleLook(bool state) {
    // Holds back drags and the stick only; MoveTo and LookAt still turn the view.
    canLook = state;
}

void Player::ToggleMove(bool state) {
    canMove = state;
}

void Player::ToggleInteraction(bool state) {
    // Set by the interaction event, separately from canLook: both must permit looking before a
    // drag or the stick turns the view.
    inInteraction = state;
}

void Player::Die() {
    // Repeated calls do nothing, so a later change to ready is not undone by a second death.
    if (dead) return;
    dead = true;
    ready = false;
}

}  // namespace quill
