/*
 * Turns a short text description into a voice and adds that voice to a sample buffer. Parse fills
 * a layer from its defaults and refuses settings that MixInto could not work with, such as a zero
 * duration. MixInto then makes each sample in turn: oscillator or noise, low-pass filter,
 * envelope, and panning into the channels. Oscillator phase and filter state carry over from
 * sample to sample, so the samples must be made in order.
 */
#include "SynthLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <utility>

namespace quill::tools {

namespace {

std::optional<SynthLayer::Wave> WaveNamed(std::string_view name) {
    constexpr std::pair<std::string_view, SynthLayer::Wave> waves[] = {
        {"sine", SynthLayer::Wave::Sine},
        {"square", SynthLayer::Wave::Square},
        {"triangle", SynthLayer::Wave::Triangle},
        {"saw", SynthLayer::Wave::Saw},
        {"noise", SynthLayer::Wave::Noise}};
    for (auto& [waveName, wave] : waves) {
        if (waveName == name) return wave;
    }
    return std::nullopt;
}

// Gives a pointer into the caller's layer, so Parse can write the number straight into the field;
// null means the key is unknown.
float* FieldNamed(SynthLayer& layer, std::string_view key) {
    const std::pair<std::string_view, float*> fields[] = {
        {"freq", &layer.frequency},  {"to", &layer.to},       {"at", &layer.at},
        {"dur", &layer.duration},    {"gain", &layer.gain},   {"attack", &layer.attack},
        {"release", &layer.release}, {"decay", &layer.decay}, {"lowpass", &layer.lowpass},
        {"pan", &layer.pan}};
    for (auto& [name, field] : fields) {
        if (name == key) return field;
    }
    return nullptr;
}

// Noise that is the same on every run, so regenerated files do not change.
class NoiseSource {
public:
    // A zero state would stay zero through every shift and XOR below, so a zero seed is replaced
    // by a constant.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it: 0x40000000
        // gives 0.5 - 1 = -0.5.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Expects the phase as a fraction of one cycle, from 0 up to 1. The triangle, for instance, gives
// -1 at phase 0, 0 at 0.25 and 1 at 0.5.
float WaveAt(SynthLayer::Wave wave, double phase) {
    switch (wave) {
        case SynthLayer::Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        case SynthLayer::Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case SynthLayer::Wave::Triangle:
            return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
        case SynthLayer::Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
        // Noise has no phase; MixInto draws it from NoiseSource instead.
        case SynthLayer::Wave::Noise:
            return 0.0f;
    }
    return 0.0f;
}

}  // namespace

std::optional<SynthLayer> SynthLayer::Parse(std::string_view text, std::string& error) {
    SynthLayer layer;
    // With no comma this is npos, and substr then takes the whole text as the wave name, leaving
    // all settings at their defaults.
    const std::size_t comma = text.find(',');
    const auto wave = WaveNamed(text.substr(0, comma));
    if (!wave) {
        error = "unknown wave '" + std::string(text.substr(0, comma)) + "' in " + std::string(text);
        return std::nullopt;
    }
    layer.wave = *wave;
    std::string_view rest =
        comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    while (!rest.empty()) {
        const std::size_t next = rest.find(',');
        const std::string_view item = rest.substr(0, next);
        // The rest is advanced before the item is examined. For "sine,freq=440,dur=0.2" the first
        // round handles "freq=440" and leaves "dur=0.2"; a key given twice keeps its last value.
        rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
        const std::size_t equals = item.find('=');
        float* field =
            equals == std::string_view::npos ? nullptr : FieldNamed(layer, item.substr(0, equals));
        if (!field) {
            error = "unknown setting '" + std::string(item) + "' in " + std::string(text);
            return std::nullopt;
        }
        const std::string_view number = item.substr(equals + 1);
        const auto result = std::from_chars(number.data(), number.data() + number.size(), *field);
        // The number must use up the whole item, so "dur=0.2s" is refused rather than read as 0.2.
        if (result.ec != std::errc{} || result.ptr != number.data() + number.size()) {
            error = "not a number: '" + std::string(item) + "' in " + std::string(text);
            return std::nullopt;
        }
    }
    // MixInto divides by the duration, and a negative start would place its first frame before the
    // buffer.
    if (layer.duration <= 0.0f || layer.at < 0.0f) {
        error = "a layer needs dur > 0 and at >= 0: " + std::string(text);
        return std::nullopt;
    }
    return layer;
}

// The factors multiply, and each is skipped when its setting is zero, which also avoids dividing
// by zero. With the defaults, t = 0.0025 is halfway through the attack and gives 0.5 * 0.5 = 0.25;
// t = 0.475 is halfway through the release and gives about the same.
float SynthLayer::Envelope(float t) const {
    float amplitude = gain;
    if (attack > 0.0f) amplitude *= std::min(1.0f, t / attack);
    if (release > 0.0f) amplitude *= std::clamp((duration - t) / release, 0.0f, 1.0f);
    if (decay > 0.0f) amplitude *= std::exp(-decay * t);
    return amplitude;
}

// Samples are added to what the buffer holds, so several voices can share it. Sums may pass 1 in
// size here; VorbisWriter::Write clamps them.
void SynthLayer::MixInto(platform::PcmBuffer& out, std::uint32_t seed) const {
    const int rate = out.frequency;
    const int channels = out.channels;
    const auto first = static_cast<long>(std::lround(at * rate));
    const auto count = static_cast<long>(std::lround(duration * rate));
    // A negative end frequency of whatever size means no glide.
    const float endFrequency = to < 0.0f ? frequency : to;
    // The centre plays at full level on both sides, and panning only lowers the far one: pan 0.5
    // gives left 0.5 and right 1.
    const float left = std::min(1.0f, 1.0f - pan), right = std::min(1.0f, 1.0f + pan);
    // One-pole low-pass: y += k (x - y).
    const float smoothing = lowpass > 0.0f ? 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> *
                                                             lowpass / static_cast<float>(rate))
                                           : 1.0f;
    NoiseSource noise(seed);
    double phase = 0.0;
    float filtered = 0.0f;
    for (long i = 0; i < count; ++i) {
        const long frame = first + i;
        // A voice that runs past the end of the buffer is cut off there; the buffer does not grow.
        if (frame >= out.frames()) break;
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        const float raw = wave == Wave::Noise ? noise.Next() : WaveAt(wave, phase);
        // Without a low-pass the smoothing factor is 1, so this passes the raw sample on
        // unchanged.
        filtered += smoothing * (raw - filtered);
        const float sample = filtered * Envelope(t);
        const float f = frequency + (endFrequency - frequency) * t / duration;
        // Adding up f / rate step by step keeps the wave unbroken while the pitch glides; fmod
        // drops whole cycles so that WaveAt gets a fraction.
        phase = std::fmod(phase + f / rate, 1.0);
        float* target = out.samples.data() + frame * channels;
        if (channels == 1) {
            target[0] += sample;
        } else {
            target[0] += sample * left;
            target[1] += sample * right;
        }
    }
}

}  // namespace quill::tools
