/*
 * Both tween callbacks hold a Ref to the source and test it at each call, so a source that is gone
 * reads as 0 and is no longer written.
 */
#include "platform/audio/AudioTween.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Ref.h"

namespace quill::platform {

Tween AudioTween::Volume(AudioSource* source, float to, float duration) {
    if (!source) return {};
    const Ref<AudioSource> ref(source);
    return Tween::To<float>([ref] { return ref ? ref->volume : 0.0f; },
                            [ref](const float& value) {
                                if (ref) ref->volume = value;
                            },
                            to, duration)
        .SetTarget(source);
}

}  // namespace quill::platform
