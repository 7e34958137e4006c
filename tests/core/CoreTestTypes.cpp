/*
 * Registers Listener and its methods under the names by which calls reach them.
 */
#include "CoreTestSupport.h"
#include "platform/engine/TypeBuilder.h"

namespace quill::testing {

QUILL_TYPE(Listener, platform::Behaviour) {
    type.Method("Hear", &Listener::Hear)
        .Method("Cue", &Listener::Cue)
        .Method("Say", &Listener::Say);
}

}  // namespace quill::testing
