/*
 * Registers the door record's two fields by name with the type system.
 */
#include "puzzles/MorgueDoor.h"

#include "platform/engine/TypeBuilder.h"

namespace quill {

QUILL_RECORD(MorgueDoor) {
    type.Field("doorPrefab", &MorgueDoor::doorPrefab).Field("amount", &MorgueDoor::amount);
}

}  // namespace quill
