// Plays a clip through one mixer group, in game time: forwards, or backwards from the clip's
// end when the pitch is negative. Every play is recorded (kind "sound") for scenarios.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Behaviour.h"

namespace quill::platform {

class AudioSource : public Behaviour {
public:
    // A clip fired with PlayOneShot, sounding over whatever else the source plays.
    struct OneShot {
        AudioClip clip;
        float volumeScale = 1.0f;
        double time = 0.0;
    };

    AudioClip clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    AudioMixerGroup mixerGroup = AudioMixerGroup::SFX;

    // Starts `clip` from the position set through SetTime since playback last moved, else
    // from where a Pause left it, else from its start (its end when the pitch is negative).
    void Play();
    void PlayOneShot(const AudioClip& shot, float volumeScale = 1.0f);
    // Silences the clip and every one-shot, and rewinds.
    void Stop();
    void Pause();
    void UnPause();

    bool isPlaying() const { return playing_ && !paused_; }
    // Playback position in seconds.
    float time() const { return static_cast<float>(position_); }
    void SetTime(float seconds);
    // What the mixer makes of `volume`: muted, clamped, times the group's gain.
    float effectiveVolume() const;
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    // Every enabled source, for the mixer.
    static std::vector<AudioSource*> All();
    // Frame loop: every enabled source moves on by `deltaTime` game seconds times its pitch.
    static void AdvanceAll(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CanPlay(const AudioClip& what) const;
    void Advance(float deltaTime);
    void Rewind();

    double position_ = 0.0;
    bool playing_ = false;
    bool paused_ = false;
    bool cued_ = false;  // position_ was set for the next Play
    std::vector<OneShot> oneShots_;
};

}  // namespace quill::platform
