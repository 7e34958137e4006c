#include "platform/backend/desktop/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace quill::platform {

namespace {

constexpr double kFadeSeconds = 0.005;
// A sound the engine started up to this long ago is played from its beginning: it began
// within the last frame, and its attack matters more than a frame of lag, which it keeps.
constexpr double kStartWindow = 0.1;
// Further from the engine than this (in real seconds of play) is a seek: jump, do not catch up.
constexpr double kJumpSeconds = 0.1;
// Smaller differences are caught up by playing at most 1% faster or slower, over about a second.
constexpr double kCatchUpSeconds = 1.0;
constexpr double kMaxCatchUp = 0.01;
// Steps that do not divide a frame evenly land a hair before the first sample going backwards.
constexpr double kEdge = 1e-6;

double LengthOf(const AudioClip& clip) {
    return static_cast<double>(clip.samples()) / clip.frequency();
}

bool Playable(const AudioClip& clip) {
    return clip && clip.frequency() > 0 && clip.channels() > 0 && clip.samples() > 0;
}

double Wrap(double value, double length) {
    value = std::fmod(value, length);
    return value < 0.0 ? value + length : value;
}

// How far the engine's `target` (seconds) is ahead of a voice heard at clip frame `head`;
// around a loop, the shorter way.
double Lag(const VoiceMixer::Voice& voice, double head, double target) {
    const double error = target - head / voice.clip.frequency();
    if (!voice.loop) return error;
    return std::remainder(error, LengthOf(voice.clip));
}

}  // namespace

VoiceMixer::VoiceMixer(int frequency, double lead)
    : frequency_(std::max(frequency, 1)),
      lead_(lead),
      fadeStep_(static_cast<float>(1.0 / std::max(1.0, kFadeSeconds * frequency_))) {
    playing_.reserve(64);
}

void VoiceMixer::Submit(std::vector<Voice> voices, double now) {
    {
        std::lock_guard lock(mutex_);
        std::swap(submitted_, voices);
        submittedAt_ = now;
        fresh_ = true;
    }
    // `voices` now holds the list the audio thread has finished with: its clips are released
    // here rather than on the audio thread.
}

void VoiceMixer::Mix(std::span<float> stereo, double now) {
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    TakeSubmitted(now);
    for (Playing& playing : playing_) Render(playing, stereo);
    std::erase_if(playing_, [](const Playing& playing) {
        return playing.leaving && (playing.gain <= 0.0f || playing.finished);
    });
    for (float& sample : stereo) sample = std::clamp(sample, -1.0f, 1.0f);
}

void VoiceMixer::TakeSubmitted(double now) {
    double at = 0.0;
    {
        std::lock_guard lock(mutex_);
        if (!fresh_) return;
        std::swap(current_, submitted_);
        at = submittedAt_;
        fresh_ = false;
    }
    Follow(current_, now - at + lead_);
}

void VoiceMixer::Follow(const std::vector<Voice>& voices, double elapsed) {
    for (Playing& playing : playing_) playing.matched = false;
    for (const Voice& voice : voices) {
        if (!Playable(voice.clip)) continue;
        const double target = voice.position + voice.rate * elapsed;
        const double tolerance = kJumpSeconds * std::max(1.0, std::abs(voice.rate));
        Playing* same = Find(voice.id);
        if (same && same->voice.clip == voice.clip &&
            std::abs(Lag(same->voice, same->head, target - same->behind)) <= tolerance) {
            Steer(*same, voice, target - same->behind);
            continue;
        }
        if (same) {
            same->leaving = true;
            same->target = 0.0f;
        }
        Begin(voice, target);
    }
    for (Playing& playing : playing_) {
        if (playing.matched) continue;
        playing.leaving = true;
        playing.target = 0.0f;
    }
}

VoiceMixer::Playing* VoiceMixer::Find(std::uint64_t id) {
    for (Playing& playing : playing_) {
        if (playing.voice.id == id && !playing.leaving) return &playing;
    }
    return nullptr;
}

void VoiceMixer::Steer(Playing& playing, const Voice& voice, double target) const {
    const double limit = kMaxCatchUp * std::abs(voice.rate);
    const double catchUp =
        std::clamp(Lag(voice, playing.head, target) / kCatchUpSeconds, -limit, limit);
    playing.voice.loop = voice.loop;
    playing.voice.rate = voice.rate;
    playing.step = StepOf(voice.clip, voice.rate + catchUp);
    // A frozen clock holds the position; a held sample would be a DC offset, so fade out.
    playing.target = voice.rate == 0.0 ? 0.0f : voice.gain;
    playing.matched = true;
}

void VoiceMixer::Begin(const Voice& voice, double target) {
    Playing playing;
    playing.voice = voice;
    playing.step = StepOf(voice.clip, voice.rate);
    playing.target = voice.rate == 0.0 ? 0.0f : voice.gain;
    playing.matched = true;

    const double length = LengthOf(voice.clip);
    const double start = voice.rate >= 0.0 ? 0.0 : length;
    const double since = voice.rate == 0.0 ? -1.0 : (target - start) / voice.rate;
    if (since >= 0.0 && since <= kStartWindow) {
        // From its own first sample: no fade, which would blunt the attack.
        playing.head = start * voice.clip.frequency();
        playing.behind = target - start;
        playing.gain = playing.target;
    } else if (voice.loop) {
        playing.head = Wrap(target, length) * voice.clip.frequency();
    } else {
        playing.head = std::clamp(target, 0.0, length) * voice.clip.frequency();
        playing.finished = target < 0.0 || target >= length;
    }
    playing_.push_back(std::move(playing));
}

double VoiceMixer::StepOf(const AudioClip& clip, double rate) const {
    return rate * clip.frequency() / frequency_;
}

void VoiceMixer::Render(Playing& playing, std::span<float> stereo) const {
    if (playing.finished) return;
    const std::vector<float>& data = playing.voice.clip.data();
    const int channels = playing.voice.clip.channels();
    const long frames = playing.voice.clip.samples();
    const bool loop = playing.voice.loop;
    const int right = channels > 1 ? 1 : 0;
    // Beyond either end of a clip that does not loop is silence.
    auto sample = [&](long frame, int channel) {
        if (loop) frame = ((frame % frames) + frames) % frames;
        if (frame < 0 || frame >= frames) return 0.0f;
        return data[static_cast<std::size_t>(frame * channels + channel)];
    };

    for (std::size_t out = 0; out + 1 < stereo.size(); out += 2) {
        const bool ended = playing.step >= 0.0 ? playing.head >= static_cast<double>(frames)
                                               : playing.head < -kEdge;
        if (!loop && ended) {
            playing.finished = true;
            return;
        }
        if (playing.gain < playing.target) {
            playing.gain = std::min(playing.target, playing.gain + fadeStep_);
        } else if (playing.gain > playing.target) {
            playing.gain = std::max(playing.target, playing.gain - fadeStep_);
        }
        if (playing.leaving && playing.gain <= 0.0f) return;

        const double whole = std::floor(playing.head);
        const auto frame = static_cast<long>(whole);
        const auto within = static_cast<float>(playing.head - whole);
        for (int side = 0; side < 2; ++side) {
            const int channel = side == 0 ? 0 : right;
            const float a = sample(frame, channel);
            const float b = sample(frame + 1, channel);
            stereo[out + static_cast<std::size_t>(side)] += (a + (b - a) * within) * playing.gain;
        }
        playing.head += playing.step;
        if (loop) playing.head = Wrap(playing.head, static_cast<double>(frames));
    }
}

}  // namespace quill::platform
