/*
 * Works out a UI rectangle from its anchors, pivot, offset and size, and keeps the inherited local
 * position matching. Sizes are computed on demand, climbing to the parent only where anchors are
 * apart. The size and offset setters change layout fields only; the position reaches the Transform
 * in SyncLocalPosition, which remembers what it wrote in synced_ so that a later outside move
 * shows up as a difference.
 */
#include "platform/ui/RectTransform.h"

#include <typeinfo>

#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"

namespace quill::platform {

QUILL_TYPE(RectTransform, Transform) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Property<Vector2>("anchoredPosition", &RectTransform::GetAnchoredPosition,
                           &RectTransform::SetAnchoredPosition)
        .Method("ForceUpdateRectTransforms", &RectTransform::ForceUpdateRectTransforms);
}

namespace {
// The anchors' reference point of `rect` in its parent's space for a parent of `parentSize`
// whose pivot is `parentPivot`.
Vector2 Reference(const RectTransform& rect, Vector2 parentSize, Vector2 parentPivot) {
    // Anchors at 0 and 1 with pivot 0.5 give the point 0.5; in a parent 200 wide whose pivot is 0,
    // that is x = 100.
    const Vector2 anchor =
        rect.anchorMin + Vector2::Scale(rect.anchorMax - rect.anchorMin, rect.pivot);
    return Vector2::Scale(anchor - parentPivot, parentSize);
}
}  // namespace

RectTransform* RectTransform::Of(Transform* transform) {
    // RectTransform is final, so the exact type says it all, and faster than a dynamic_cast.
    if (!transform || typeid(*transform) != typeid(RectTransform)) return nullptr;
    return static_cast<RectTransform*>(transform);
}

const RectTransform* RectTransform::Of(const Transform* transform) {
    // The cast only lets both overloads share one check; nothing is written, and the result is
    // const again.
    return Of(const_cast<Transform*>(transform));
}

Vector2 RectTransform::ParentSize() const {
    // Point anchors do not depend on the parent, so no need to climb.
    if (anchorMin.x == anchorMax.x && anchorMin.y == anchorMax.y) return Vector2::zero;
    const RectTransform* parent = parentRect();
    return parent ? parent->rect().size() : Vector2::zero;
}

Rect RectTransform::rect() const {
    const Vector2 size = SizeIn(ParentSize());
    // Pivot 0.25 and width 80 put the left edge at -20 and the right edge at 60.
    return {-Vector2::Scale(pivot, size), size};
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    // Uses the local position as last synced, so a layout change shows in the world corners only
    // after the next sync.
    const Matrix4x4 world = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = world.MultiplyPoint3x4(corners[i]);
}

// Moves the lower-left corner and leaves the upper-right where it is: with pivot 0.5, a change of
// 10 takes 10 off the size and shifts the pivot by 5, so offsetMax stays the same.
void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - offsetMin();
    sizeDelta -= change;
    anchoredPosition += Vector2::Scale(change, Vector2::one - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - offsetMax();
    sizeDelta += change;
    anchoredPosition += Vector2::Scale(change, pivot);
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    anchoredPosition = position;
    // Counts the present local position as already synced; otherwise the next sync would add an
    // earlier move to the position just set.
    synced_ = localPosition();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::horizontal ? 0 : 1;
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    // In a parent 400 wide, anchors at 0.25 and 0.75 span 200, so a size of 300 is stored as 100.
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int axis = edge == Edge::top || edge == Edge::bottom ? 1 : 0;
    const bool fromEnd = edge == Edge::top || edge == Edge::right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // Offsets from the top or right edge run negative: inset 10, size 40 and pivot 0.5 give -30
    // there, and 30 from the bottom or left.
    anchoredPosition[axis] =
        fromEnd ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
}

Vector2 RectTransform::LayoutPosition() const {
    const RectTransform* parent = parentRect();
    // A parent without a rectangle has no size for the anchors to divide, so the offset alone is
    // the position.
    if (!parent) return anchoredPosition;
    return Reference(*this, parent->rect().size(), parent->pivot) + anchoredPosition;
}

void RectTransform::ForceUpdateRectTransforms() {
    const RectTransform* parent = parentRect();
    SyncLocalPosition(parent ? Reference(*this, parent->rect().size(), parent->pivot)
                             : Vector2::zero);
}

void RectTransform::SyncLocalPosition(Vector2 reference) {
    const Vector3 local = localPosition();
    // Whatever moved the local position since the last sync moved the anchored position.
    if (local.x != synced_.x || local.y != synced_.y) {
        // If the last sync wrote x = 50 and it is now 65, 15 is added, so the move survives the
        // rewrite below.
        anchoredPosition += Vector2(local.x - synced_.x, local.y - synced_.y);
    }
    const Vector2 at = reference + anchoredPosition;
    // The z value is taken over from the local position, as the layout decides only x and y.
    synced_ = {at.x, at.y, local.z};
    SetLocalPosition(synced_);
}

}  // namespace quill::platform
