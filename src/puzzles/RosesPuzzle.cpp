/*
 * Lets the pointer lift a rose, carries it frame by frame and, on release, stands it in the vase
 * straight below or puts it back. Update drives this: a press calls PickUp, a held button
 * refreshes the pointer delta, letting go calls Release, and Carry moves what is still held. A set
 * dragRose marks a carry in progress. currentRoses is the record: PickUp clears the rose's entry,
 * Release writes the new one, and DropHold restores the old one when a carry is cut short.
 */
#include "puzzles/RosesPuzzle.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

// takenFrom is not registered here: it has a meaning only during a carry and is -1 otherwise.
QUILL_TYPE(RosesPuzzle, Behaviour) {
    type.Field("roses", &RosesPuzzle::roses)
        .Field("vases", &RosesPuzzle::vases)
        .Field("raycastLayers", &RosesPuzzle::raycastLayers)
        .Field("distance", &RosesPuzzle::distance)
        .Field("dragRoseSound", &RosesPuzzle::dragRoseSound)
        .Field("placeRoseSound", &RosesPuzzle::placeRoseSound)
        .Field("currentRoses", &RosesPuzzle::currentRoses)
        .Field("success", &RosesPuzzle::success)
        .Field("dragRose", &RosesPuzzle::dragRose)
        .Field("dragRoseInitPos", &RosesPuzzle::dragRoseInitPos)
        .Field("thisAudio", &RosesPuzzle::thisAudio)
        .Field("mousePos", &RosesPuzzle::mousePos)
        .Field("mouseDelta", &RosesPuzzle::mouseDelta)
        .Method("DropHold", &RosesPuzzle::DropHold);
}

namespace {
constexpr float kRayLength = 10.0f;
constexpr float kProbeLength = 1.0f;
constexpr float kFollowSpeed = 20.0f;
constexpr float kTiltSpeed = 15.0f;
// Degrees of roll for each pixel the pointer moved sideways since the last frame: 20 pixels give
// 10 degrees.
constexpr float kTiltPerPixel = 0.5f;
constexpr float kHoldBelowPointer = 0.1f;
const Vector3 kStanding{0.0f, -90.0f, 0.0f};

// The world camera the gate has checked: the one the camera rig holds as its main camera.
Camera* MainCamera() {
    return Camera::main();
}

bool NameContains(const Transform* at, std::string_view keyword) {
    return at && at->gameObject()->name.find(keyword) != std::string::npos;
}
}  // namespace

// Without a second dash the tag runs to the end of the name, so "rose-red-2" and "Vase-red" both
// give "red". A name that ends at its first dash gives an empty tag, which Matches rejects.
std::string RosesPuzzle::Tag(std::string_view name) {
    const size_t first = name.find('-');
    if (first == std::string_view::npos) return {};
    const size_t second = name.find('-', first + 1);
    return std::string(name.substr(
        first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
}

bool RosesPuzzle::Matches(const Transform* rose, const Transform* vase) {
    if (!rose || !vase) return false;
    const std::string tag = Tag(rose->gameObject()->name);
    // Without the empty check, a rose and a vase that both lack a tag would count as a pair.
    return !tag.empty() && tag == Tag(vase->gameObject()->name);
}

// Reads the record and not the positions of the roses. A null vase, or one without an entry, makes
// the answer false because EntryOf gives -1 for it.
bool RosesPuzzle::AllMatched() const {
    if (vases.empty()) return false;
    for (const auto& vase : vases) {
        const int entry = EntryOf(vase.get());
        if (entry < 0) return false;
        if (!Matches(currentRoses[static_cast<size_t>(entry)].get(), vase.get())) return false;
    }
    return true;
}

// The entry number is the vase's sibling index, not its place in the vases list; the search only
// proves that the vase is listed. A vase listed first but standing at sibling index 3 uses entry
// 3, or gives -1 when currentRoses has three entries.
int RosesPuzzle::EntryOf(const Transform* vase) const {
    if (!vase) return -1;
    if (std::find(vases.begin(), vases.end(), vase) == vases.end()) return -1;
    const int index = vase->GetSiblingIndex();
    return index >= 0 && index < static_cast<int>(currentRoses.size()) ? index : -1;
}

void RosesPuzzle::Start() {
    thisAudio = GetComponent<AudioSource>();
    const std::string path = Scene::PathOf(gameObject());
    if (!thisAudio) Log::Info("{}: RosesPuzzle has no AudioSource; its sounds are skipped", path);
    for (const auto& vase : vases) {
        if (!vase) continue;
        const int index = vase->GetSiblingIndex();
        // Nothing in this class resizes currentRoses, so its length must already cover the vases:
        // with 4 entries, indices 0 to 3 are recorded and a vase at 4 is reported.
        if (index >= static_cast<int>(currentRoses.size()))
            Log::Info(
                "{}: vase {} has sibling index {} but currentRoses has {} entries; what "
                "stands in it is not recorded",
                path, Scene::PathOf(vase->gameObject()), index, currentRoses.size());
    }
}

// Update stops running once the behaviour is disabled, so a carried rose would otherwise hang in
// the air with its entry still cleared.
void RosesPuzzle::OnDisable() {
    DropHold();
}

void RosesPuzzle::Update() {
    // PickUp and Carry use the camera without a null check, so this test must stay ahead of both.
    if (success || !PuzzleInput::Open() || !MainCamera()) {
        DropHold();
        return;
    }
    const Vector2 pointer = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        mousePos = pointer;
        // A delta left from an earlier drag would tilt the new rose on its first frame.
        mouseDelta = Vector2{};
        // A press on the phone's controls is not a hand reaching into the room.
        if (!EventSystem::current() || !EventSystem::current()->IsPointerOverGameObject()) PickUp();
    } else if (dragRose && Input::GetMouseButton(0)) {
        mouseDelta = pointer - mousePos;
        mousePos = pointer;
    }
    // Release comes before Carry, so a rose just put down is not pulled towards the pointer again
    // in the same frame.
    if (dragRose && Input::GetMouseButtonUp(0)) Release();
    if (dragRose) Carry();
}

void RosesPuzzle::PickUp() {
    RaycastHit hit;
    const Ray ray = MainCamera()->ScreenPointToRay(mousePos);
    // Trigger colliders count for picking up, while the probe in Release ignores them.
    if (!Physics::Raycast(ray, hit, kRayLength, raycastLayers, QueryTriggerInteraction::Collide))
        return;
    Transform* rose = hit.transform();
    if (!NameContains(rose, "rose")) return;
    dragRose = rose;
    dragRoseInitPos = rose->position();
    // Carry uses this as the depth for turning the pointer into a world point, so the rose keeps
    // the distance at which it was touched.
    distance = hit.distance;
    takenFrom = -1;
    // The rose leaves the record as soon as it is lifted, so AllMatched is false during the carry
    // if its vase is listed. takenFrom keeps the entry number for DropHold and stays -1 for a
    // loose rose.
    for (size_t i = 0; i < currentRoses.size(); ++i) {
        if (currentRoses[i].get() != rose) continue;
        currentRoses[i] = nullptr;
        takenFrom = static_cast<int>(i);
    }
    Play(dragRoseSound);
}

void RosesPuzzle::Release() {
    Transform* rose = dragRose.get();
    Collider* own = rose->GetComponent<Collider>();
    // Probing from the collider's centre keeps the result independent of where the rose's pivot
    // lies; the pivot is the fallback when there is no collider.
    const Vector3 from = own ? own->bounds().center : rose->position();
    const Transform* vase = nullptr;
    for (const RaycastHit& hit : Physics::RaycastAll(
             from, Vector3::down, kProbeLength, raycastLayers, QueryTriggerInteraction::Ignore)) {
        const Transform* at = hit.transform();
        // The rose's own collider is still on here and would otherwise be taken for the thing
        // below.
        if (!at || at == rose || at->IsChildOf(rose)) continue;
        if (NameContains(at, "Vase")) vase = at;
        // Only the first hit that is not part of the rose is judged: when that is something other
        // than a vase, a vase later in the list is not used.
        break;
    }
    if (vase) {
        rose->SetPosition(vase->position());
        rose->SetLocalEulerAngles(kStanding);
        // A vase without an entry still holds the rose to the eye, but nothing is recorded and the
        // collider stays on, so the rose can be lifted again.
        if (const int entry = EntryOf(vase); entry >= 0) {
            currentRoses[static_cast<size_t>(entry)] = rose;
            // This is the lock: with its own collider off, the rose no longer stops the ray in
            // PickUp. A rose in a wrong vase keeps its collider and can be moved on.
            if (own && Matches(rose, vase)) own->SetEnabled(false);
        }
    } else {
        rose->SetPosition(dragRoseInitPos);
    }
    Play(placeRoseSound);
    dragRose = nullptr;
    takenFrom = -1;
}

// Towards the pointer at the depth it was taken from, never sideways in world X, tilted by the
// pointer's sideways speed.
void RosesPuzzle::Carry() {
    Transform* rose = dragRose.get();
    const float dt = Time::deltaTime();
    const Vector3 target =
        MainCamera()->ScreenToWorldPoint(Vector3(mousePos.x, mousePos.y, distance));
    const Vector3 at = rose->position();
    // X stays as it is, and the height is clamped after the offset: a pointer at height 2.5 gives
    // 2.4, which is held to 2.0.
    const Vector3 goal(at.x, Mathf::Clamp(target.y - kHoldBelowPointer, kMinHeight, kMaxHeight),
                       target.z);
    // A frame of 0.02 s covers 0.4 of the remaining way; from 0.05 s on, the clamp makes the rose
    // land on the goal without passing it.
    rose->SetPosition(Vector3::Lerp(at, goal, Mathf::Clamp01(dt * kFollowSpeed)));
    const Vector3 euler = rose->localEulerAngles();
    // The roll is an absolute goal and not added to the present one, so the rose swings back
    // upright when the pointer rests and the delta is 0.
    const Quaternion tilt =
        Quaternion::Euler(Vector3(euler.x, euler.y, mouseDelta.x * kTiltPerPixel));
    rose->SetLocalRotation(
        Quaternion::Slerp(rose->localRotation(), tilt, std::min(dt * kTiltSpeed, 1.0f)));
}

void RosesPuzzle::DropHold() {
    // Update calls this on every frame while input is closed, so it must do nothing when no rose
    // is held.
    if (!dragRose) return;
    dragRose->SetPosition(dragRoseInitPos);
    // The old entry is given back only while it is still empty, so a rose recorded there in the
    // meantime is not overwritten.
    if (takenFrom >= 0 && takenFrom < static_cast<int>(currentRoses.size()) &&
        !currentRoses[static_cast<size_t>(takenFrom)])
        currentRoses[static_cast<size_t>(takenFrom)] = dragRose;
    dragRose = nullptr;
    takenFrom = -1;
}

void RosesPuzzle::Play(const AudioClip& clip) {
    if (thisAudio && clip) thisAudio->PlayOneShot(clip);
}

}  // namespace quill
