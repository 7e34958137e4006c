/*
 * Registers Probe with its base class, and its fields and methods under the names given here.
 */
#include "EngineTestSupport.h"
#include "platform/engine/TypeBuilder.h"

namespace quill::platform::testing {

QUILL_TYPE(Probe, Behaviour) {
    type.Field("label", &Probe::label)
        .Field("counter", &Probe::counter)
        .Method("Count", &Probe::Count)
        .Method("Add", &Probe::Add)
        .Method("Name", &Probe::Name);
}

}  // namespace quill::platform::testing
