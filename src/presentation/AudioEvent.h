// Put on a scene object with an audio source: plays a random clip of its list after a delay,
// once or again every `interval` seconds for as long as the object lives.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace quill {

class AudioEvent : public platform::Behaviour {
public:
    float delay = 0.0f;
    float interval = 1.0f;  // between the starts of two plays; 0 or less plays once
    std::vector<platform::AudioClip> audioClips;

    void PlayAudio();

protected:
    void Start() override;

private:
    platform::Ref<platform::AudioSource> thisAudio;
};

}  // namespace quill
