/*
 * Ties the fields of a note to the names they are stored under.
 */
#include "phone/Note.h"

#include "platform/engine/TypeBuilder.h"

namespace quill {

QUILL_RECORD(Note) {
    type.Field("name", &Note::name)
        .Field("id", &Note::id)
        .Field("title", &Note::title)
        .Field("text", &Note::text)
        .Field("eventOnRead", &Note::eventOnRead);
}

}  // namespace quill
