/*
 * Runs a box with a button, turnable cylinders and a crank whose full turns enter a combination.
 * Update sends a press to the object hit, a hold to the grabbed cylinder or lever, and a release
 * to the check. While the lever is held, TurnCrank moves the visible crank and CountTurn
 * separately counts turns, storing a signed number for each run in one direction. Release compares
 * these runs with the right ones before clearing them, whereas DropHold clears them without a
 * check. Letting go of the lever resets the counters, so the whole combination must be entered in
 * one hold.
 */
#include "puzzles/JackBox.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/MathJson.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialTween.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/EventSystem.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_TYPE(JackBox, Behaviour) {
    type.Field("cylinders", &JackBox::cylinders)
        .Field("interactLayers", &JackBox::interactLayers)
        .Field("buttonPressSound", &JackBox::buttonPressSound)
        .Field("baseRotateSound", &JackBox::baseRotateSound)
        .Field("rotateLeverSound", &JackBox::rotateLeverSound)
        .Field("fullRotationSound", &JackBox::fullRotationSound)
        .Field("errorSound", &JackBox::errorSound)
        .Field("rps", &JackBox::rps)
        .Field("step", &JackBox::step)
        .Field("lamp", &JackBox::lamp)
        .Field("rotationColor", &JackBox::rotationColor)
        .Field("correctCombination", &JackBox::correctCombination)
        .Field("successEvent", &JackBox::successEvent)
        .Field("currentCylinder", &JackBox::currentCylinder)
        .Field("leverRotation", &JackBox::leverRotation)
        .Field("cycles", &JackBox::cycles)
        .Field("combination", &JackBox::combination)
        .Field("comboIndex", &JackBox::comboIndex)
        .Field("success", &JackBox::success)
        .Field("box", &JackBox::box)
        .Field("button", &JackBox::button)
        .Field("lever", &JackBox::lever)
        .Field("thisAudio", &JackBox::thisAudio)
        .Field("screenPos", &JackBox::screenPos)
        .Field("lastRotDir", &JackBox::lastRotDir)
        .Field("lastStep", &JackBox::lastStep)
        .Field("angleOffset", &JackBox::angleOffset)
        .Method("OnButtonPress", &JackBox::OnButtonPress)
        .Method("CheckCombination", &JackBox::CheckCombination)
        .Method("Success", &JackBox::Success);
}

namespace {
constexpr float kTapLength = 5.0f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kButtonSeconds = 0.3f;
constexpr float kBoxTurnSeconds = 1.5f;
constexpr float kFullTurnFlashSeconds = 0.3f;
constexpr float kErrorFlashSeconds = 0.5f;
constexpr float kSpringBackSeconds = 0.5f;
constexpr float kForwardPitch = 1.0f;
constexpr float kBackwardPitch = 0.8f;
const Vector3 kButtonSquash{0.1f, 0.05f, 0.1f};
const Color kError{1.0f, 0.0f, 0.0f, 1.0f};
const Color kSolved{0.0f, 1.0f, 0.0f, 1.0f};
const Color kDark{0.0f, 0.0f, 0.0f, 1.0f};

Vector2 ScreenOf(const Transform* object) {
    const Vector3 at = Camera::main()->WorldToScreenPoint(object->position());
    return {at.x, at.y};
}

Quaternion CrankRotation(float pitch) {
    return Quaternion::Euler(pitch, 0.0f, 0.0f);
}
}  // namespace

float JackBox::PointerAngle(Vector2 pointer, Vector2 centre) {
    // Degrees from -180 to 180: a pointer right of the centre gives 0, straight above it 90. The
    // angle grows anticlockwise on screen.
    return std::atan2(pointer.y - centre.y, pointer.x - centre.x) * kRadToDeg;
}

void JackBox::Start() {
    if (!thisAudio) thisAudio = GetComponent<AudioSource>();
    box = transform()->Find("jack-in-the-box");
    button = transform()->Find("Button/Button");
    for (auto& cylinder : cylinders) {
        if (cylinder) cylinder->SetLocalEulerAngles({0.0f, Random::value() * 360.0f, 0.0f});
    }
    // Needed before any crank turn, because CountTurn writes into combination by index and relies
    // on its kRuns entries.
    ResetCounters();
    const std::string path = Scene::PathOf(gameObject());
    if (!box || !button) {
        Log::Info("{}: JackBox has no child \"{}\"; the box does nothing", path,
                  box ? "Button/Button" : "jack-in-the-box");
        inert = true;
    } else if (correctCombination.size() < kRuns) {
        Log::Info("{}: JackBox correctCombination has {} entries, not {}; the box does nothing",
                  path, correctCombination.size(), kRuns);
        inert = true;
    }
    if (!lamp) Log::Info("{}: JackBox has no lamp; it gives no light", path);
}

void JackBox::OnDisable() {
    DropHold();
}

void JackBox::Update() {
    if (inert || success) return;
    // A hold that the gate cuts off is let go, so the crank is free when the player is back.
    if (!PuzzleInput::Open()) {
        DropHold();
        return;
    }
    const Vector2 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0))
        Press(pointer);
    else if (Input::GetMouseButtonUp(0))
        Release();
    else if (Input::GetMouseButton(0))
        Hold(pointer);
}

void JackBox::Press(Vector2 pointer) {
    // A press on the phone's controls is not a grab of what lies behind them.
    if (EventSystem::current()->IsPointerOverGameObject()) return;
    RaycastHit hit;
    if (!Physics::Raycast(Camera::main()->ScreenPointToRay(pointer), hit, kTapLength,
                          interactLayers))
        return;
    Transform* object = hit.collider->transform();
    const std::string& name = object->name();
    if (name == "Button") {
        OnButtonPress();
    } else if (name.find("Cylinder") != std::string::npos) {
        currentCylinder = object;
        screenPos = ScreenOf(object);
        // The offset keeps the cylinder from jumping when grabbed: at yaw 30 with the pointer at
        // 100 it is -70, so moving the pointer to 110 gives yaw 40.
        angleOffset = object->localEulerAngles().y - PointerAngle(pointer, screenPos);
    } else if (name == "Lever") {
        // Caught on its way back: the return ends at rest, where the counters start.
        TweenManager::Kill(object, true);
        // The ended return has left the crank at 0, so the pitch computed in Hold also starts from
        // 0 at the grab point.
        crankAngle = 0.0f;
        lever = object;
        screenPos = ScreenOf(object);
        angleOffset = crankAngle - PointerAngle(pointer, screenPos);
    }
}

void JackBox::Hold(Vector2 pointer) {
    if (currentCylinder) {
        const float yaw = PointerAngle(pointer, screenPos) + angleOffset;
        currentCylinder->SetLocalRotation(Quaternion::AngleAxis(yaw, Vector3::up));
    }
    if (!lever) return;
    const float pitch = PointerAngle(pointer, screenPos) + angleOffset;
    TurnCrank(pitch);
    CountTurn(pitch);
}

// The crank follows the pointer at most `rps` degrees a second, the short way round.
void JackBox::TurnCrank(float pitch) {
    const float most = rps * Time::deltaTime();
    // With a limit of 6 degrees this frame, a crank at 350 chasing a pitch of 10 turns by +6 to
    // 356, not back by 340; the next such frame carries it through 360 to 2.
    const float turn = Mathf::Clamp(Mathf::DeltaAngle(crankAngle, pitch), -most, most);
    crankAngle = Mathf::Repeat(crankAngle + turn, 360.0f);
    lever->SetLocalRotation(CrankRotation(crankAngle));
}

// The counter runs the other way from the pointer's angle: clockwise on screen counts up.
void JackBox::CountTurn(float pitch) {
    const float g = std::fmod(pitch + 360.0f, 360.0f);
    // 360 - g is the clockwise angle, and d becomes its shortest distance from the counter. A
    // pointer 30 degrees clockwise has pitch -30, g 330 and, with the counter at 0, d 30; 10
    // degrees anticlockwise gives 350, which the next lines turn into -10.
    float d = Mathf::Repeat(360.0f - g - leverRotation, 360.0f);
    if (d >= 360.0f) d = 0.0f;
    if (d > 180.0f) d -= 360.0f;
    // Each frame closes just a share of the gap, at most all of it, so the counter trails the
    // pointer and cannot overshoot.
    leverRotation += d * Mathf::Clamp(rps * Time::deltaTime(), 0.0f, 1.0f);
    if (leverRotation == 0.0f) return;

    // Kept because a full turn sets the counter back to 0 below, while the click still needs the
    // direction for its pitch.
    const float counted = leverRotation;
    const float dir = leverRotation > 0.0f ? 1.0f : -1.0f;
    if (lastRotDir == 0.0f) lastRotDir = dir;
    if (std::abs(leverRotation) >= 360.0f) {
        // Anything past 360 is dropped here but not lost: the next frame measures the gap from the
        // pointer's own angle again.
        leverRotation = 0.0f;
        // A new run begins on the first full turn the other way, not at the moment of reversing.
        // Starting clockwise, three turns and then two back store 3 in entry 0, then -1 and -2 in
        // entry 1.
        if (dir != lastRotDir) {
            // One run more than kRuns wipes the list and starts again at entry 0.
            if (++comboIndex > kRuns - 1) {
                comboIndex = 0;
                combination.assign(kRuns, 0);
            }
            cycles = 0;
            lastRotDir = dir;
        }
        cycles += static_cast<int>(dir);
        combination[comboIndex] = cycles;
        if (!success) FlashLamp(rotationColor, kFullTurnFlashSeconds);
        Play(fullRotationSound);
    }
    if (std::abs(leverRotation - lastStep) > step) {
        lastStep = leverRotation;
        // Left on the shared source: every later sound of the box plays at this pitch too.
        if (thisAudio) thisAudio->pitch = counted > 0.0f ? kForwardPitch : kBackwardPitch;
        Play(rotateLeverSound);
    }
}

void JackBox::Release() {
    currentCylinder = nullptr;
    if (!lever) return;
    // The check reads combination, so it comes before ResetCounters. Success handlers may destroy
    // the box, hence the Ref test before going on.
    Ref<JackBox> self(this);
    CheckCombination();
    if (!self) return;
    ResetCounters();
    SpringBack();
}

void JackBox::DropHold() {
    currentCylinder = nullptr;
    if (!lever) return;
    ResetCounters();
    SpringBack();
}

void JackBox::ResetCounters() {
    lastRotDir = 0.0f;
    leverRotation = 0.0f;
    combination.assign(kRuns, 0);
    comboIndex = 0;
    cycles = 0;
}

void JackBox::SpringBack() {
    Transform* crank = lever.get();
    lever = nullptr;
    if (!crank) return;
    // Made signed so the crank returns the short way: 350 becomes -10 and rises to 0 instead of
    // running back through a whole turn.
    crankAngle = Mathf::DeltaAngle(0.0f, crankAngle);
    Ref<JackBox> self(this);
    Ref<Transform> target(crank);
    Tween::To<float>([self] { return self ? self->crankAngle : 0.0f; },
                     [self, target](const float& pitch) {
                         if (!self || !target) return;
                         self->crankAngle = Mathf::Repeat(pitch, 360.0f);
                         target->SetLocalRotation(CrankRotation(pitch));
                     },
                     0.0f, kSpringBackSeconds)
        .SetTarget(crank);
}

void JackBox::OnButtonPress() {
    // The button's squash and return take 0.6 seconds, during which further presses are ignored.
    if (!button || TweenManager::IsTweening(button.get())) return;
    TransformTween::Scale(button.get(), kButtonSquash, kButtonSeconds).SetLoops(2, LoopType::Yoyo);
    Play(buttonPressSound);
    // A press during the box's 1.5 second turn still moves the button but adds no turn, so
    // QuarterTurn starts from a finished rotation.
    if (!box || TweenManager::IsTweening(box.get())) return;
    QuarterTurn();
    Play(baseRotateSound);
}

// A quarter turn about the box's own Z axis from where it stands, so that turns add up.
void JackBox::QuarterTurn() {
    Ref<Transform> target(box);
    const Quaternion start = box->localRotation();
    Tween::To<float>(
        [] { return 0.0f; },
        [target, start](const float& angle) {
            if (target)
                target->SetLocalRotation(start * Quaternion::AngleAxis(angle, Vector3::forward));
        },
        90.0f, kBoxTurnSeconds)
        .SetEase(Ease::InOutCubic)
        .SetTarget(box.get());
}

void JackBox::CheckCombination() {
    if (correctCombination.size() < kRuns) return;
    // All kRuns entries count: runs the player did not make are 0 and must be 0 in
    // correctCombination too. Clockwise runs compare as positive, anticlockwise as negative;
    // entries beyond kRuns are ignored.
    for (size_t i = 0; i < combination.size() && i < kRuns; ++i) {
        if (combination[i] == correctCombination[i]) continue;
        FlashLamp(kError, kErrorFlashSeconds);
        Play(errorSound);
        return;
    }
    Success();
}

void JackBox::Success() {
    success = true;
    if (lamp) {
        Material* material = lamp->material();
        // A flash still fading would otherwise draw the solved colour down to dark.
        TweenManager::Kill(material);
        material->SetColor(Material::kEmissionColor, kSolved);
    }
    successEvent.Invoke();
}

// The colour jumps to `color` and fades to dark; a flash still running gives way to it.
void JackBox::FlashLamp(const Color& color, float seconds) {
    if (!lamp) return;
    Material* material = lamp->material();
    TweenManager::Kill(material);
    material->SetColor(Material::kEmissionColor, kDark);
    MaterialTween::ColorTo(material, Material::kEmissionColor, kDark, seconds).From(color);
}

void JackBox::Play(const AudioClip& clip) {
    if (thisAudio && clip) thisAudio->PlayOneShot(clip);
}

}  // namespace quill
