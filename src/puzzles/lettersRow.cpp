/*
 * Registers both fields of lettersRow with the type system by name.
 */
#include "puzzles/lettersRow.h"

#include "platform/engine/TypeBuilder.h"

namespace quill {

QUILL_RECORD(lettersRow) {
    type.Field("letters", &lettersRow::letters).Field("letterIndex", &lettersRow::letterIndex);
}

}  // namespace quill
