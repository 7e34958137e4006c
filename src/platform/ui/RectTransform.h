// The transform of a UI element: a rectangle placed by anchors in its parent's rectangle, a
// pivot, an offset from the anchors and a size. The canvas pass keeps the local position in
// step with the anchored position; moving the local position moves the anchored one.
#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Transform.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace quill::platform {

class AspectRatioFitter;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class LineRenderer;
class ScrollRect;

class RectTransform final : public Transform {
public:
    enum class Axis { horizontal, vertical };
    enum class Edge { left, right, top, bottom };

    // Fractions of the parent's rectangle; apart from each other they stretch with it.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    // The point of this rectangle that anchoredPosition places, as fractions of its size.
    Vector2 pivot{0.5f, 0.5f};
    // The pivot's offset from the anchors' reference point.
    Vector2 anchoredPosition{0.0f, 0.0f};
    // The size beyond what the anchors span.
    Vector2 sizeDelta{100.0f, 100.0f};

    // The UI components the canvas pass reads, set by each of them while enabled (a canvas
    // from its creation to its end, as a disabled canvas hides its subtree).
    struct Parts {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        int clips = 0;  // enabled Mask and RectMask2D components
        LayoutGroup* layoutGroup = nullptr;
        ContentSizeFitter* sizeFitter = nullptr;
        AspectRatioFitter* aspectFitter = nullptr;
        LayoutElement* layoutElement = nullptr;
        ScrollRect* scrollRect = nullptr;
        LineRenderer* line = nullptr;  // drawn by the canvas, not by the cameras
    };
    Parts& parts() { return parts_; }
    const Parts& parts() const { return parts_; }

    // A RectTransform, or null for a plain Transform.
    static RectTransform* Of(Transform* transform);
    static const RectTransform* Of(const Transform* transform);
    RectTransform* parentRect() const { return Of(parent()); }

    // This rectangle in local space: its pivot at the origin.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // The distance of the lower-left and upper-right corners from their anchors.
    Vector2 offsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
    Vector2 offsetMax() const {
        return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::one - pivot);
    }
    void SetOffsetMin(Vector2 offset);
    void SetOffsetMax(Vector2 offset);

    // The anchored position as scene data and Instantiate write it: from here on the local
    // position follows it, whatever was written to the local position before.
    Vector2 GetAnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 position);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors on one edge of the parent, `inset` from it, `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Where the pivot lies in the parent's space by the anchors and anchoredPosition now.
    Vector2 LayoutPosition() const;
    // Brings the local position in step at once instead of at the next canvas pass.
    void ForceUpdateRectTransforms();

private:
    friend class CanvasSystem;
    Vector2 ParentSize() const;
    Vector2 SizeIn(Vector2 parentSize) const {
        return sizeDelta + Vector2::Scale(anchorMax - anchorMin, parentSize);
    }
    // `reference` is the anchors' reference point in the parent's space.
    void SyncLocalPosition(Vector2 reference);

    Parts parts_;
    Vector3 synced_{0.0f, 0.0f, 0.0f};  // the local position the last sync wrote
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::RectTransform::Axis, horizontal, vertical);
QUILL_ENUM(quill::platform::RectTransform::Edge, left, right, top, bottom);
