/*
 * Registers the room sound's fields by name, so that scene data can fill them.
 */
#include "presentation/RoomSound.h"

#include "platform/engine/TypeBuilder.h"

namespace quill {

QUILL_RECORD(RoomSound) {
    type.Field("level", &RoomSound::level)
        .Field("ambience", &RoomSound::ambience)
        .Field("footsteps", &RoomSound::footsteps)
        .Field("music", &RoomSound::music);
}

}  // namespace quill
