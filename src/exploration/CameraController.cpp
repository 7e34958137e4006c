/*
 * Moves the camera rig after a follow target, turns it to a look target and frames the view by
 * presets. Awake stores the scene's own framing as the "Default" preset, Start falls back to the
 * player's head for missing targets, and LateUpdate does the moving. ZoomOnto switches to another
 * framing; the end of an interaction then starts a quick glide back, which FinishReturn completes
 * after a wait. Shake, field-of-view and glitch effects act on the main camera, not on the rig, so
 * they do not disturb the following.
 */
#include "exploration/CameraController.h"

#include "core/Comfort.h"
#include "core/EventManager.h"
#include "exploration/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/MathJson.h"
#include "platform/math/Quaternion.h"
#include "platform/render/AnalogGlitch.h"
#include "platform/render/RenderTween.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace quill {

using namespace platform;

// ChangePreset is overloaded, so scripts reach it through ChangePresetByArg, which takes a name or
// an index.
QUILL_TYPE(CameraController, Behaviour) {
    type.Field("defaultCamPreset", &CameraController::defaultCamPreset)
        .Field("thirdPerson", &CameraController::thirdPerson)
        .Field("disableShake", &CameraController::disableShake)
        .Field("followTarget", &CameraController::followTarget)
        .Field("followSpeed", &CameraController::followSpeed)
        .Field("followAxis", &CameraController::followAxis)
        .Field("followOffset", &CameraController::followOffset)
        .Field("lookTarget", &CameraController::lookTarget)
        .Field("lookSpeed", &CameraController::lookSpeed)
        .Field("lookAxis", &CameraController::lookAxis)
        .Field("lookOffset", &CameraController::lookOffset)
        .Field("presets", &CameraController::presets)
        .Field("mainCam", &CameraController::mainCam)
        .Field("frontCamera", &CameraController::frontCamera)
        .Property<int>("presetIndex", &CameraController::currentPresetIndex, nullptr, true)
        .Method("ChangePreset", &CameraController::ChangePresetByArg)
        .Method("SetTarget", &CameraController::SetTarget)
        .Method("CamDistance", &CameraController::CamDistance)
        .Method("Dizziness", &CameraController::Dizziness)
        .Method("AnimateFOV", &CameraController::AnimateFOV)
        .Method("Glitch", &CameraController::Glitch)
        .Method("StopGlitch", &CameraController::StopGlitch)
        .Method("CreatePreset", &CameraController::CreatePreset);
}

namespace {
// The main camera is a child of the rig, and its own activation may come after the rig's.
Camera* FindMainCamera(const GameObject* rig) {
    for (Camera* camera : rig->GetComponentsInChildren<Camera>(true)) {
        if (camera->CompareTag("MainCamera")) return camera;
    }
    return Camera::main();
}
}  // namespace

void CameraController::Awake() {
    instance = this;
    // Kept apart from followOffset, which presets overwrite, because CamDistance measures from it.
    initOffset = followOffset;
    mainCam = FindMainCamera(gameObject());
    if (mainCam) {
        if (Transform* front = mainCam->transform()->Find("Front Camera"))
            frontCamera = front->gameObject()->GetComponent<Camera>();
    }
    CameraPreset defaults;
    defaults.name = "Default";
    defaults.followOffset = followOffset;
    defaults.lookOffset = lookOffset;
    // Inserting at the front moves the scene's presets up by one: the first authored one becomes
    // index 1. It also makes this entry the one found by the name "Default".
    presets.insert(presets.begin(), defaults);
    // Both speeds must be saved before the first ChangePreset, since ApplyPreset overwrites them
    // and reads the saved values for presets that give none.
    initFollowSpeed = followSpeed;
    initLookSpeed = lookSpeed;
    ChangePreset(defaultCamPreset);
    // For as long as the rig lives, not only while a point is shown: the view must come back
    // whichever point zoomed it and wherever that point is by then.
    EventManager::OnExitInteraction.Subscribe(this, &CameraController::OnExitInteraction);
}

void CameraController::OnDestroy() {
    EventManager::OnExitInteraction.Unsubscribe(this);
}

void CameraController::Start() {
    Transform* head = PlayerHead();
    if (!followTarget) followTarget = head;
    if (!lookTarget) lookTarget = head;
}

// Prefers the player's POV field, then a child named "POV"; without a player the result is null,
// and LateUpdate then leaves that part of the motion out.
Transform* CameraController::PlayerHead() const {
    if (!Player::instance) return nullptr;
    if (Player::instance->POV) return Player::instance->POV;
    return Player::instance->transform()->Find("POV");
}

void CameraController::LateUpdate() {
    // Position goes first, because UpdateRotation measures its direction from where the rig now
    // stands.
    if (followTarget) UpdatePosition();
    if (lookTarget) UpdateRotation();
    if (Input::GetKeyDown("F3")) ChangePreset(-1);
}

Vector3 CameraController::SmoothDamp(const Vector3& current, const Vector3& desired,
                                     Vector3& velocity, float speed, float deltaTime) {
    // A stiffness of 0 or below has no smooth time: the rig stays where it is.
    if (speed <= 0.0f) return current;
    // A critically damped spring, with e approximating exp(-x). At speed 6 and a 1/60 s frame,
    // omega is 12, x is 0.2 and e about 0.82, so a rig starting from rest covers about 1.7% of the
    // gap in the first frame and gathers pace through velocity, which must be the same variable on
    // every call.
    const float smoothTime = 1.0f / speed;
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - desired;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector3 next = desired + (change + temp) * e;
    // Positive when the step went past the goal: from 0 towards 10, a next of 10.2 gives 10 * 0.2.
    // The rig then lands on the goal and loses its speed, so it does not swing back.
    if (Vector3::Dot(desired - current, next - desired) > 0.0f) {
        next = desired;
        velocity = Vector3::zero;
    }
    return next;
}

void CameraController::UpdatePosition() {
    const Vector3 target = followTarget->position();
    const Vector3 own = transform()->position();
    Vector3 desired;
    for (int k = 0; k < 3; ++k) {
        // An axis weight of 0 keeps the rig's own coordinate and ignores the offset too. Otherwise
        // target 4, weight 0.5 and offset 1 give 3.
        desired[k] = followAxis[k] == 0.0f ? own[k] : target[k] * followAxis[k] + followOffset[k];
    }
    // Replaces the per-axis result altogether: the offset turns with the target, and followAxis
    // has no say.
    if (thirdPerson) desired = target + followTarget->rotation() * followOffset;
    // From 1000 up the rig is placed directly, without smoothing.
    if (followSpeed >= 1000.0f) {
        transform()->SetPosition(desired);
        return;
    }
    transform()->SetPosition(SmoothDamp(own, desired, velocity, followSpeed, Time::deltaTime()));
}

void CameraController::UpdateRotation() {
    const Quaternion frame = followTarget ? followTarget->rotation() : Quaternion::identity;
    Vector3 direction = lookTarget->position() - transform()->position() + frame * lookOffset;
    // At a followSpeed of exactly 0 SmoothDamp holds the rig in place, and here it copies the look
    // target's rotation at once, whatever lookSpeed says.
    if (followSpeed == 0.0f) {
        transform()->SetRotation(lookTarget->rotation());
        return;
    }
    direction = Vector3::Scale(direction, lookAxis);
    // Too short a direction, as when the rig sits on its target or lookAxis zeroes what is left,
    // has no heading to turn to, so the rotation stays.
    if (direction.sqrMagnitude() < 1e-10f) return;
    // A lookSpeed of 1.5 closes a quarter of the turn in a 1/60 s frame; the clamp keeps a long
    // frame from turning past the target.
    const float blend = Mathf::Clamp01(lookSpeed * 10.0f * Time::deltaTime());
    transform()->SetRotation(
        Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(direction), blend));
}

void CameraController::ChangePreset(const std::string& presetName) {
    // The first match wins, and an unknown name leaves the current framing as it is.
    for (size_t i = 0; i < presets.size(); ++i) {
        if (presets[i].name == presetName) return ApplyPreset(static_cast<int>(i));
    }
}

void CameraController::ChangePreset(int index) {
    if (presets.empty()) return;
    const int count = static_cast<int>(presets.size());
    // Here -1 means "the next one"; other indices outside the list are ignored.
    if (index != -1) {
        if (index < 0 || index >= count) return;
        return ApplyPreset(index);
    }
    // Wraps round: with three presets, 1 active and 2 disabled, next goes from 2 on to 0.
    int next = (presetIndex + 1) % count;
    if (!presets[next].enabled) next = (next + 1) % count;
    ApplyPreset(next);
}

void CameraController::ChangePresetByArg(const std::variant<int, std::string>& nameOrIndex) {
    std::visit([this](const auto& preset) { ChangePreset(preset); }, nameOrIndex);
}

void CameraController::ApplyPreset(int index) {
    presetIndex = index;
    const CameraPreset& preset = presets[index];
    followOffset = preset.followOffset;
    lookOffset = preset.lookOffset;
    // A speed of -1 in a preset stands for the rig's own speed as saved in Awake.
    followSpeed = preset.followSpeed == -1.0f ? initFollowSpeed : preset.followSpeed;
    lookSpeed = preset.lookSpeed == -1.0f ? initLookSpeed : preset.lookSpeed;
}

void CameraController::SetTarget(Transform* target) {
    followTarget = target;
    lookTarget = target;
}

void CameraController::ZoomOnto(const std::string& presetName, const CameraPreset& overrides,
                                Transform* target) {
    // A return still under way must be stopped first, or FinishReturn would bring back the default
    // framing in the middle of the new zoom.
    StopRoutine(returning);
    returning = {};
    zoomed = true;
    ChangePreset(presetName);
    // Overrides come after the preset, which sets both offsets itself. A zero offset counts as not
    // given, and the speeds in overrides are not used.
    if (overrides.followOffset.sqrMagnitude() >= 1e-10f) followOffset = overrides.followOffset;
    if (overrides.lookOffset.sqrMagnitude() >= 1e-10f) lookOffset = overrides.lookOffset;
    if (target) SetTarget(target);
}

void CameraController::OnExitInteraction() {
    if (zoomed) ReturnToPlayer();
}

// Faster than the default framing would glide back to the head.
void CameraController::ReturnToPlayer() {
    zoomed = false;
    ChangePreset("Default");
    // Set after ChangePreset, which would overwrite both speeds.
    followSpeed = 6.0f;
    lookSpeed = 1.5f;
    // Only the follow target moves to the head now; the look target stays until FinishReturn, so
    // the view keeps its subject while the rig pulls back.
    followTarget = PlayerHead();
    StopRoutine(returning);
    returning = StartRoutine(FinishReturn());
}

Routine CameraController::FinishReturn() {
    co_await WaitSeconds(kReturnSeconds);
    // Cleared because the wait is over, so a later StopRoutine does not get the handle of this
    // finished return.
    returning = {};
    lookTarget = PlayerHead();
    // Applied a second time to replace the quick return speeds with the preset's own.
    ChangePreset("Default");
    if (Player::instance) Player::instance->canLook = true;
}

void CameraController::CamDistance(int distance) {
    const float d = static_cast<float>(distance);
    // Counts from the offset saved in Awake, so repeated calls do not add up: with (0, 1, -3) a
    // distance of 2 gives (0, 3, -5).
    followOffset = initOffset + Vector3(0.0f, d, -d);
}

void CameraController::ShakeCamera(float power, float duration) {
    if (disableShake || !mainCam) return;
    Transform* camera = mainCam->transform();
    // A camera already being tweened is left alone, so shakes do not pile up.
    if (TweenManager::IsTweening(camera)) return;
    TransformTween::ShakeRotation(camera, duration, power, 10, 90.0f, true);
}

// Three degrees wider and back, six half-swings, ending where it began.
void CameraController::Dizziness(float duration) {
    if (!mainCam) return;
    RenderTween::FieldOfView(mainCam.get(), mainCam->fieldOfView + 3.0f, duration / 6.0f)
        .SetEase(Ease::InOutSine)
        .SetLoops(6, LoopType::Yoyo);
}

void CameraController::AnimateFOV(float fromValue) {
    if (!mainCam) return;
    const float resting = mainCam->fieldOfView;
    // Jumps to the offset angle and eases back to the present one: at 60 degrees, a fromValue of
    // 20 runs from 80 to 60 in three seconds.
    RenderTween::FieldOfView(mainCam.get(), resting, 3.0f)
        .From(resting + fromValue)
        .SetEase(Ease::InOutSine);
}

void CameraController::Glitch(float duration) {
    if (!mainCam) return;
    if (auto* glitch = mainCam->gameObject()->GetComponent<AnalogGlitch>()) {
        // Reduced flashing: the scene's amounts softened for this glitch, given back after.
        if (Comfort::options().reducedFlashing && !glitchAmounts_) {
            // Saved only when nothing is held yet; a second glitch during the first would
            // otherwise store the softened amounts as the scene's and soften them again.
            glitchAmounts_ = {glitch->scanLineJitter, glitch->verticalJump, glitch->horizontalShake,
                              glitch->colorDrift};
            glitch->scanLineJitter = Comfort::Flashing(glitch->scanLineJitter);
            glitch->verticalJump = Comfort::Flashing(glitch->verticalJump);
            glitch->horizontalShake = Comfort::Flashing(glitch->horizontalShake);
            glitch->colorDrift = Comfort::Flashing(glitch->colorDrift);
        }
        glitch->SetEnabled(true);
    }
    Invoke("StopGlitch", duration);
}

void CameraController::StopGlitch() {
    if (!mainCam) return;
    if (auto* glitch = mainCam->gameObject()->GetComponent<AnalogGlitch>()) {
        glitch->SetEnabled(false);
        // Amounts are held only if Glitch softened them. They are read back by position, so this
        // order must match the one in which Glitch stores them.
        if (glitchAmounts_) {
            const auto& a = *glitchAmounts_;
            glitch->scanLineJitter = a[0];
            glitch->verticalJump = a[1];
            glitch->horizontalShake = a[2];
            glitch->colorDrift = a[3];
            glitchAmounts_.reset();
        }
    }
}

// Captures the present offsets only; name and speeds keep the defaults of CameraPreset. Appending
// leaves the indices of existing presets unchanged.
void CameraController::CreatePreset() {
    CameraPreset preset;
    preset.followOffset = followOffset;
    preset.lookOffset = lookOffset;
    presets.push_back(preset);
}

}  // namespace quill
