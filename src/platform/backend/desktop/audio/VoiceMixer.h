// Mixes the game's sounds into a stereo stream on the audio thread. It follows the play
// positions the engine reports once a frame and runs on by itself in between, so that sound
// keeps pace with the picture; starts, stops and jumps are faded so they do not click.
#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace quill::platform {

class VoiceMixer {
public:
    // What one clip should sound like at the moment it was described.
    struct Voice {
        std::uint64_t id = 0;  // the same from one snapshot to the next for the same sound
        AudioClip clip;
        double position = 0.0;  // seconds into the clip
        double rate = 0.0;      // clip seconds per real second; negative plays backwards
        float gain = 0.0f;
        bool loop = false;
    };

    // `lead`: seconds between a sample being mixed and being heard, so that what is heard
    // matches what the engine reports rather than what it reported a buffer ago.
    explicit VoiceMixer(int frequency, double lead = 0.0);

    int frequency() const { return frequency_; }

    // Main thread: every voice that should sound, as of `now` on the clock Mix is given.
    void Submit(std::vector<Voice> voices, double now);
    // Audio thread: the next frames of interleaved left and right samples, as of `now`.
    void Mix(std::span<float> stereo, double now);

private:
    struct Playing {
        Voice voice;
        double head = 0.0;    // clip frames
        double step = 0.0;    // clip frames per output frame
        double behind = 0.0;  // seconds it chose to trail the engine by: a start played whole
        float gain = 0.0f;    // heard now, sliding towards `target`
        float target = 0.0f;
        bool finished = false;  // ran off the clip; kept silent while the engine still reports it
        bool leaving = false;   // no longer reported: fading out
        bool matched = false;
    };

    void TakeSubmitted(double now);
    void Follow(const std::vector<Voice>& voices, double elapsed);
    Playing* Find(std::uint64_t id);
    void Steer(Playing& playing, const Voice& voice, double target) const;
    void Begin(const Voice& voice, double target);
    double StepOf(const AudioClip& clip, double rate) const;
    void Render(Playing& playing, std::span<float> stereo) const;

    const int frequency_;
    const double lead_;
    const float fadeStep_;  // gain change per frame of a fade

    std::mutex mutex_;
    std::vector<Voice> submitted_;  // guarded; after a swap, the list the audio thread is done with
    double submittedAt_ = 0.0;      // guarded
    bool fresh_ = false;            // guarded

    // Audio thread only.
    std::vector<Voice> current_;
    std::vector<Playing> playing_;
};

}  // namespace quill::platform
