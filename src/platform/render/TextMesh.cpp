/*
 * Registers the text fields and estimates the bounds in one pass over the bytes, counting lines
 * and the longest line in code points.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(TextMesh, Renderer) {
    type.Field("text", &TextMesh::text)
        .Field("color", &TextMesh::color)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize);
}

Bounds TextMesh::localBounds() const {
    // Counting starts at one line, so empty text has height but no width.
    std::size_t lines = 1, longest = 0, current = 0;
    for (char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
            continue;
        }
        // Continuation bytes of UTF-8 do not start a character.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++current);
    }
    const float lineHeight =
        characterSize * static_cast<float>(fontSize > 0 ? fontSize : 10) / 10.0f;
    // With characterSize 1 and fontSize 20 a line is 2 high, so "ab" above "abc" measures 3 x 4.
    const Vector3 size(0.5f * lineHeight * static_cast<float>(longest),
                       lineHeight * static_cast<float>(lines), 0.0f);
    return Bounds(Vector3::zero, size);
}

}  // namespace quill::platform
