/*
 * Turns presses on the keys into tape playback. Update casts a ray on a press and hands the key to
 * Press, which moves the keys and picks the action from words in the key's name. While isPlaying
 * is set, RunTape copies the position of the source into tapeTime and turns the reels, and it
 * calls EndPlayback once the source is no longer playing. Forward play starts at tapeTime, which
 * Stop sets back to 0.
 */
#include "puzzles/TapeRecorder.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"
#include "presentation/AudioManager.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_TYPE(TapeRecorder, Behaviour) {
    type.Field("buttons", &TapeRecorder::buttons)
        .Field("interactLayers", &TapeRecorder::interactLayers)
        .Field("buttonAudio", &TapeRecorder::buttonAudio)
        .Field("tapeAudio", &TapeRecorder::tapeAudio)
        .Field("buttonDown", &TapeRecorder::buttonDown)
        .Field("buttonUp", &TapeRecorder::buttonUp)
        .Field("motors", &TapeRecorder::motors)
        .Field("led", &TapeRecorder::led)
        .Field("isOn", &TapeRecorder::isOn)
        .Field("isPlaying", &TapeRecorder::isPlaying)
        .Field("playDir", &TapeRecorder::playDir)
        .Field("tapeTime", &TapeRecorder::tapeTime)
        .Field("lastButtonPressed", &TapeRecorder::lastButtonPressed)
        .Method("TurnOn", &TapeRecorder::TurnOn)
        .Method("EndPlayback", &TapeRecorder::EndPlayback);
}

namespace {
constexpr float kReach = 2.0f;

bool NameContains(const Transform* at, std::string_view keyword) {
    return at && at->gameObject()->name.find(keyword) != std::string::npos;
}
}  // namespace

void TapeRecorder::Start() {
    const std::string path = Scene::PathOf(gameObject());
    // Update returns at once while this is null, so without the child no key press is handled and
    // a running tape is not followed.
    keys = transform()->Find("Turntable/buttons");
    if (!keys)
        Log::Info("{}: TapeRecorder has no child \"Turntable/buttons\"; its keys do nothing", path);
    if (!tapeAudio) Log::Info("{}: TapeRecorder has no tapeAudio; the tape stays silent", path);
    if (!buttonAudio)
        Log::Info("{}: TapeRecorder has no buttonAudio; its keys click silently", path);
}

void TapeRecorder::TurnOn() {
    if (led) led->SetActive(true);
    isOn = true;
}

// A recording of 8 s starts at 8 and one of 30 s at 10.9, so the start never lies past the end.
// Without a clip the result is 0.
float TapeRecorder::ReverseStart() const {
    const float length = tapeAudio && tapeAudio->clip ? tapeAudio->clip.length() : 0.0f;
    return std::min(kReverseStart, length);
}

// Away from the interaction nothing runs: the sound goes on, untracked, until the player is back.
void TapeRecorder::Update() {
    if (!keys || !PuzzleInput::Open()) return;
    if (Input::GetMouseButtonDown(0) &&
        (!EventSystem::current() || !EventSystem::current()->IsPointerOverGameObject())) {
        Camera* camera = Camera::main();
        RaycastHit hit;
        if (camera &&
            Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit, kReach,
                             interactLayers) &&
            NameContains(hit.transform(), "button-"))
            Press(hit.transform());
    }
    if (isPlaying) RunTape();
}

void TapeRecorder::Press(Transform* key) {
    // One key stays down at a time: the previous one comes up with its own click before the new
    // one goes down. Pressing the same key again gives only the down click.
    if (lastButtonPressed && lastButtonPressed.get() != key) {
        lastButtonPressed->SetLocalEulerAngles(kKeyUp);
        Click(buttonUp);
    }
    key->SetLocalEulerAngles(kKeyDown);
    Click(buttonDown);
    lastButtonPressed = key;
    // A name with both "play" and "reverse" runs the tape backwards, and one with "play" alone
    // runs it forwards. A key with neither "play" nor "stop" only moves and clicks.
    if (NameContains(key, "play")) Play(NameContains(key, "reverse"));
    if (NameContains(key, "stop")) Stop();
}

void TapeRecorder::Play(bool reverse) {
    playDir = reverse ? -1 : 1;
    if (tapeAudio) {
        // RunTape tracks the position in both directions, so pressing forward during reverse play
        // goes on from the point reached backwards.
        tapeAudio->SetTime(reverse ? ReverseStart() : tapeTime);
        // A pitch of -1 makes the source run backwards, from the reverse start towards 0.
        tapeAudio->pitch = static_cast<float>(playDir);
        tapeAudio->Play();
    }
    // Set even without a tapeAudio; RunTape then finds nothing playing and ends playback in the
    // same frame, which brings the keys up again.
    isPlaying = true;
    if (AudioManager::instance)
        AudioManager::instance->LoadSubtitlteSet(reverse ? kReverseSubtitles : kForwardSubtitles);
}

// Rewinds as well as stopping, so the next forward play begins at 0. The stop key itself stays
// down until another key is pressed. Clearing isPlaying here keeps RunTape from treating this as
// the natural end.
void TapeRecorder::Stop() {
    if (tapeAudio) {
        tapeAudio->Stop();
        tapeAudio->SetTime(0.0f);
    }
    tapeTime = 0.0f;
    isPlaying = false;
    if (AudioManager::instance) AudioManager::instance->HideSubtitles();
}

void TapeRecorder::RunTape() {
    if (tapeAudio && tapeAudio->isPlaying())
        tapeTime = tapeAudio->time();
    else
        EndPlayback();
    // The sign of playDir turns the reels backwards in reverse play: a frame of 0.02 s gives 0.9
    // or -0.9 degrees. This step also runs on the frame that ends playback.
    const float degrees = Time::deltaTime() * static_cast<float>(playDir) * kReelDegreesPerSecond;
    for (const auto& motor : motors) {
        if (motor) motor->Rotate(Vector3(0.0f, degrees, 0.0f), Transform::Space::World);
    }
}

void TapeRecorder::EndPlayback() {
    // A call while no tape is running must not click or hide subtitles.
    if (!isPlaying) return;
    isPlaying = false;
    if (keys) {
        // Raises all the keys and not just the last one pressed, so it does not depend on
        // lastButtonPressed.
        for (Transform* key : keys->children()) key->SetLocalEulerAngles(kKeyUp);
    }
    Click(buttonUp);
    if (AudioManager::instance) AudioManager::instance->HideSubtitles();
}

void TapeRecorder::Click(const AudioClip& clip) {
    if (buttonAudio && clip) buttonAudio->PlayOneShot(clip);
}

}  // namespace quill
