// One voice of a synthesised sound: a waveform or noise with a pitch glide, an envelope and a
// place in the stereo field, written on the command line as "sine,freq=440,dur=0.2".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/PcmBuffer.h"

namespace quill::tools {

class SynthLayer {
public:
    enum class Wave { Sine, Square, Triangle, Saw, Noise };

    Wave wave = Wave::Sine;
    float frequency = 440.0f;  // Hz, at the start
    float to = -1.0f;          // Hz at the end; -1 keeps the start frequency
    float at = 0.0f;           // start, seconds
    float duration = 0.5f;     // seconds
    float gain = 0.5f;
    float attack = 0.005f;  // linear fade-in, seconds
    float release = 0.05f;  // linear fade-out at the end, seconds
    float decay = 0.0f;     // exponential fall per second (footsteps, thumps)
    float lowpass = 0.0f;   // one-pole low-pass corner in Hz; 0 for none
    float pan = 0.0f;       // -1 left … 1 right

    // "wave,key=value,…" with wave sine, square, triangle, saw or noise and keys freq, to, at,
    // dur, gain, attack, release, decay, lowpass, pan.
    static std::optional<SynthLayer> Parse(std::string_view text, std::string& error);

    float end() const { return at + duration; }
    // Adds this voice into `out`, whose channels and frequency are already set.
    void MixInto(platform::PcmBuffer& out, std::uint32_t seed) const;

private:
    float Envelope(float t) const;
};

}  // namespace quill::tools
