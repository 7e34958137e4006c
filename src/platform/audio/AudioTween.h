// A one-line tween of an audio source's volume. It targets the source, so
// TweenManager::Kill(source) reaches it, and it ends quietly once the source is gone. A null
// source gives an empty handle.
#pragma once

#include "platform/tween/Tween.h"

namespace quill::platform {

class AudioSource;

class AudioTween {
public:
    static Tween Volume(AudioSource* source, float to, float duration);
};

}  // namespace quill::platform
