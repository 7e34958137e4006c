/*
 * Start finds the audio source once and sets the first timer. From then on PlayAudio rearms itself
 * by name, so each play schedules the next.
 */
#include "presentation/AudioEvent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AudioEvent, Behaviour) {
    type.Field("delay", &AudioEvent::delay)
        .Field("interval", &AudioEvent::interval)
        .Field("audioClips", &AudioEvent::audioClips)
        .Method("PlayAudio", &AudioEvent::PlayAudio);
}

void AudioEvent::Start() {
    thisAudio = GetComponent<AudioSource>();
    Invoke("PlayAudio", delay);
}

void AudioEvent::PlayAudio() {
    if (thisAudio) {
        if (!audioClips.empty()) {
            // With three clips the pick has to be 0, 1 or 2. An empty list skips this and plays
            // the clip already on the source.
            const int pick = Random::Range(0, static_cast<int>(audioClips.size()));
            thisAudio->clip = audioClips[static_cast<std::size_t>(pick)];
        }
        thisAudio->Play();
    }
    if (interval > 0.0f) Invoke("PlayAudio", interval);
}

}  // namespace quill
