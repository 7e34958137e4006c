/*
 * Feeds the engine's sound sources to an SDL output device. Start opens the device and builds the
 * mixer, Update submits a Snapshot of the sources, and SDL's audio thread pulls samples through
 * Callback. Both sides read the same clock, so the mixer can tell how old a snapshot is. One-shots
 * are compared with those of the previous snapshot, so that each keeps its serial, and with it its
 * voice, from frame to frame.
 */
#include "platform/backend/desktop/audio/DesktopAudio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace quill::platform {

namespace {

constexpr int kFrequency = 48000;
// At 48000 Hz a buffer lasts about 21 ms. The device may settle on other figures, so Start takes
// the mixer's rate and lead from what it got.
constexpr int kBufferFrames = 1024;

// An id of 0 means closed. The mixer outlives the open device, so Callback uses it unchecked.
struct Device {
    SDL_AudioDeviceID id = 0;
    std::unique_ptr<VoiceMixer> mixer;
};

Device& device() {
    static Device state;
    return state;
}

// A one-shot as the previous snapshot saw it, with the serial that tells it apart from
// other shots of the same clip.
struct Shot {
    AudioClip clip;
    double time = 0.0;
    std::uint32_t serial = 0;
};

struct Shots {
    std::map<int, std::vector<Shot>> bySource;  // by instance id
    int frame = -1;
    // Starts at 1 because serial 0 stands for the source's own clip.
    std::uint32_t nextSerial = 1;
};

Shots& previousShots() {
    static Shots shots;
    return shots;
}

// Submit and Mix must share this clock, since the mixer subtracts one's time from the other's.
double Now() {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Callback(void*, Uint8* stream, int bytes) {
    const auto samples = static_cast<std::size_t>(bytes) / sizeof(float);
    device().mixer->Mix({reinterpret_cast<float*>(stream), samples}, Now());
}

void LogSilence(const char* what) {
    Log::Info("DesktopAudio: {} ({}); the game plays without sound", what, SDL_GetError());
}

// The engine keeps a source's one-shots in firing order and moves each of them by the same
// step a frame (none while the source is paused), which is how a shot is known again.
std::vector<Shot> Recognise(const AudioSource& source, const std::vector<Shot>& before, double step,
                            bool& paused) {
    std::vector<Shot> now;
    // Moves past each match, so two shots of one clip cannot claim the same earlier shot.
    std::size_t next = 0;
    for (const AudioSource::OneShot& shot : source.oneShots()) {
        Shot seen{shot.clip, shot.time, 0};
        for (std::size_t i = next; i < before.size(); ++i) {
            if (before[i].clip != shot.clip) continue;
            const double moved = shot.time - before[i].time;
            // A shot that stood still although a step was due marks its whole source as paused.
            const bool held = moved == 0.0 && step != 0.0;
            if (!held && std::abs(moved - step) > 1e-6) continue;
            paused = paused || held;
            seen.serial = before[i].serial;
            next = i + 1;
            break;
        }
        if (seen.serial == 0) seen.serial = previousShots().nextSerial++;
        now.push_back(std::move(seen));
    }
    return now;
}

// The source fills the upper 32 bits: source 5 with serial 3 gives 0x500000003.
std::uint64_t IdOf(int source, std::uint32_t serial) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(source)) << 32 | serial;
}

}  // namespace

bool DesktopAudio::Start() {
    Device& state = device();
    if (state.id != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogSilence("no audio driver");
        return false;
    }

    SDL_AudioSpec wanted{};
    wanted.freq = kFrequency;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = Callback;
    SDL_AudioSpec got{};
    // Only the frequency may differ from the request, so Callback can count on stereo floats.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        LogSilence("no audio device");
        // Undoes the init above, so a later Start begins afresh.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device opens paused, so the callback cannot see the mixer half made.
    state.mixer = std::make_unique<VoiceMixer>(
        got.freq, static_cast<double>(got.samples) / std::max(got.freq, 1));
    state.id = id;
    SDL_PauseAudioDevice(id, 0);
    Log::Info("DesktopAudio: {} at {} Hz", SDL_GetCurrentAudioDriver(), got.freq);
    return true;
}

void DesktopAudio::Stop() {
    Device& state = device();
    if (state.id == 0) return;
    SDL_CloseAudioDevice(state.id);  // waits for the callback to return
    state.id = 0;
    // Only after the close, as the callback uses the mixer until then.
    state.mixer.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void DesktopAudio::Update() {
    Device& state = device();
    if (!state.mixer) return;
    state.mixer->Submit(Snapshot(), Now());
}

bool DesktopAudio::isRunning() {
    return device().id != 0;
}

int DesktopAudio::frequency() {
    return device().mixer ? device().mixer->frequency() : 0;
}

std::vector<VoiceMixer::Voice> DesktopAudio::Snapshot() {
    Shots& previous = previousShots();
    // Asked twice in one frame, nothing has moved since the first time.
    const bool newFrame = Time::frameCount() != previous.frame;
    previous.frame = Time::frameCount();

    std::vector<VoiceMixer::Voice> voices;
    std::map<int, std::vector<Shot>> shots;
    for (AudioSource* source : AudioSource::All()) {
        const int id = source->GetInstanceID();
        const double rate = static_cast<double>(source->pitch) * Time::timeScale();
        const float volume = source->effectiveVolume();
        if (source->isPlaying()) {
            voices.push_back(
                {IdOf(id, 0), source->clip, source->time(), rate, volume, source->loop});
        }
        if (source->oneShots().empty()) continue;

        // On a second call in one frame the step is 0, so unmoved shots still match and keep their
        // serials.
        const double step = newFrame ? static_cast<double>(Time::deltaTime()) * source->pitch : 0.0;
        bool paused = false;
        std::vector<Shot> seen = Recognise(*source, previous.bySource[id], step, paused);
        // Recognise returns one entry per one-shot in the same order, so one index serves both
        // lists.
        for (std::size_t i = 0; i < seen.size(); ++i) {
            const float gain = volume * std::max(0.0f, source->oneShots()[i].volumeScale);
            voices.push_back({IdOf(id, seen[i].serial), seen[i].clip, seen[i].time,
                              paused ? 0.0 : rate, gain, false});
        }
        shots[id] = std::move(seen);
    }
    // Replacing the whole map forgets sources that no longer have shots.
    previous.bySource = std::move(shots);
    return voices;
}

}  // namespace quill::platform
