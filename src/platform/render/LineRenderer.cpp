/*
 * Stores a polyline's points, measures them and settles who draws the line. On an object with a
 * RectTransform the line enters itself in that element's parts for the canvas; elsewhere it
 * enables as an ordinary Renderer. PointBounds boxes the points in the space they are stored in,
 * which serves bounds for world-space lines and localBounds for the others.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"

namespace quill::platform {

QUILL_TYPE(LineRenderer, Renderer) {
    type.Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("color", &LineRenderer::color)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Property<int>("positionCount", &LineRenderer::positionCount,
                       &LineRenderer::SetPositionCount, true);
}

// A line on a UI element is the canvas's to draw: no camera sees it, so it is kept out of the
// visibility pass, which would otherwise measure every point of every stroke each frame.
void LineRenderer::OnEnable() {
    RectTransform* rect = RectTransform::Of(transform());
    if (!rect) {
        Renderer::OnEnable();
        return;
    }
    rect->parts().line = this;
    CanvasSystem::MarkDirty();
}

void LineRenderer::OnDisable() {
    // Another line enabled on the same element may have taken the slot since, and its entry must
    // survive this one's disabling.
    if (RectTransform* rect = RectTransform::Of(transform()); rect && rect->parts().line == this)
        rect->parts().line = nullptr;
    CanvasSystem::MarkDirty();
}

void LineRenderer::SetPositionCount(int count) {
    // Clamped before the cast, because a negative int would turn into a huge size_t. Shrinking
    // drops points from the end.
    positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) return;
    positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return positions[static_cast<std::size_t>(index)];
}

Bounds LineRenderer::PointBounds() const {
    Bounds box;
    if (positions.empty()) return box;
    // Starting from a real point keeps the default centre from being taken into the box.
    box.center = positions.front();
    for (const Vector3& point : positions) box.Encapsulate(point);
    // Expand adds to the whole size, half on each side: widths of 0.2 and 0.4 push each face out
    // by 0.2.
    box.Expand(std::max(startWidth, endWidth));
    return box;
}

Bounds LineRenderer::localBounds() const {
    if (!useWorldSpace) return PointBounds();
    Bounds local;
    if (positions.empty()) return local;
    local.center = transform()->InverseTransformPoint(positions.front());
    // Converts point by point, since turning a finished world box into local space would give a
    // looser fit.
    for (const Vector3& point : positions)
        local.Encapsulate(transform()->InverseTransformPoint(point));
    local.Expand(std::max(startWidth, endWidth));
    return local;
}

Bounds LineRenderer::bounds() const {
    if (useWorldSpace) {
        if (positions.empty()) return Bounds(transform()->position(), Vector3::zero);
        return PointBounds();
    }
    return Renderer::bounds();
}

}  // namespace quill::platform
