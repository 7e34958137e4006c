/*
 * Tracks what each sound source is playing and how far along it is. Enabled sources sit in one
 * shared list, and a render stage moves their positions on by the frame's time, scaled by pitch. A
 * source has one main clip, steered by the playing, paused and cued flags, plus any number of
 * overlapping one-shots that share its pitch and pause. Disabling a source stops it and takes it
 * off the list.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/services/Recorder.h"

namespace quill::platform {

QUILL_TYPE(AudioSource, Behaviour) {
    type.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mixerGroup", &AudioSource::mixerGroup)
        .Field("mute", &AudioSource::mute)
        .Property<float>("time", &AudioSource::time, &AudioSource::SetTime, true)
        .Property<bool>("isPlaying", &AudioSource::isPlaying, nullptr, true)
        .Property<float>("effectiveVolume", &AudioSource::effectiveVolume, nullptr, true)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

namespace {

std::vector<Ref<AudioSource>>& sources() {
    static std::vector<Ref<AudioSource>> list;
    return list;
}

// Hooks the sources into the engine during static initialisation: they advance in the Render
// stage, and the list is emptied when a scene ends.
[[maybe_unused]] const bool registered = [] {
    Engine::AddStage(FrameStage::Render, [] { AudioSource::AdvanceAll(Time::deltaTime()); });
    Engine::AddSceneEndHook([] { sources().clear(); });
    return true;
}();

// Moves a play position by `step` seconds; false once a non-looping clip runs off either end.
bool Move(double& position, double length, double step, bool loop) {
    position += step;
    if (position >= 0.0 && position < length) return true;
    if (!loop || length <= 0.0) return false;
    // Wraps a loop in either direction. With length 2, 2.2 becomes 0.2; -0.2 stays -0.2 under fmod
    // and becomes 1.8 once the length is added.
    position = std::fmod(position, length);
    if (position < 0.0) position += length;
    return true;
}

double StartOf(const AudioClip& clip, float pitch) {
    // Reversed playback starts at the very end; the first step then brings the position inside the
    // clip.
    return pitch < 0.0f ? clip.length() : 0.0;
}

}  // namespace

void AudioSource::OnEnable() {
    sources().emplace_back(this);
    // Runs on every enable, not just the first.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // Also clears out references whose source is gone.
    std::erase_if(sources(), [this](const Ref<AudioSource>& source) {
        return !source || source.get() == this;
    });
}

// Having no clip is refused quietly, while playing on a disabled source is logged.
bool AudioSource::CanPlay(const AudioClip& what) const {
    if (!what) return false;
    if (isActiveAndEnabled()) return true;
    Log::Info("AudioSource {}: cannot play {} while disabled", Scene::PathOf(gameObject()),
              what.path());
    return false;
}

void AudioSource::Play() {
    if (!CanPlay(clip)) return;
    // Recorded before the length is looked at, so a clip that failed to load is still noted as
    // played.
    Recorder::Record("sound", clip.path());
    // A position set by SetTime or held by Pause is kept, so Play continues from there. Otherwise
    // it restarts the clip, even one already playing.
    if (!cued_ && !paused_) position_ = StartOf(clip, pitch);
    cued_ = false;
    paused_ = false;
    playing_ = clip.length() > 0.0f;
    if (!playing_) position_ = 0.0;
}

void AudioSource::PlayOneShot(const AudioClip& shot, float volumeScale) {
    if (!CanPlay(shot)) return;
    Recorder::Record("sound", shot.path());
    if (shot.length() <= 0.0f) return;
    // One-shots leave paused_ alone: one added during a pause waits for UnPause or Play.
    oneShots_.push_back({shot, volumeScale, StartOf(shot, pitch)});
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    oneShots_.clear();
    Rewind();
}

void AudioSource::Pause() {
    // Only when something is sounding; otherwise the flag would make the next Play skip its
    // rewind.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::SetTime(float seconds) {
    position_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip.length()));
    // Holds the position for the next Play; Advance drops the mark once the playing clip moves.
    cued_ = true;
}

float AudioSource::effectiveVolume() const {
    if (mute) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f) * AudioMixer::GroupVolume(mixerGroup);
}

void AudioSource::Rewind() {
    position_ = 0.0;
    cued_ = false;
}

void AudioSource::Advance(float deltaTime) {
    if (paused_) return;
    const double step = static_cast<double>(deltaTime) * pitch;
    // Without this, a reversed clip still waiting at its end would count as finished in a frame of
    // zero time, since Move accepts only positions below the length.
    if (step == 0.0) return;
    if (playing_) {
        cued_ = false;
        if (!Move(position_, clip.length(), step, loop)) {
            playing_ = false;
            // Back to 0 with no cue, so the next Play picks its own start.
            Rewind();
        }
    }
    // One-shots do not loop: each is removed as soon as it runs off either end.
    std::erase_if(oneShots_, [step](OneShot& shot) {
        return !Move(shot.time, shot.clip.length(), step, false);
    });
}

std::vector<AudioSource*> AudioSource::All() {
    std::vector<AudioSource*> live;
    for (const auto& source : sources()) {
        if (source) live.push_back(source.get());
    }
    return live;
}

void AudioSource::AdvanceAll(float deltaTime) {
    // Iterates over a copy, so a change to the list during the pass cannot invalidate the loop.
    const auto snapshot = sources();
    for (const auto& source : snapshot) {
        if (source) source->Advance(deltaTime);
    }
}

}  // namespace quill::platform
