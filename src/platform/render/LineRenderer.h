// A polyline through a list of points, in world space or in the object's local space, with a
// width that runs from its start to its end. Under a canvas it is drawn with the canvas, in its
// place among the UI graphics, in the UI element's own units.
#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace quill::platform {

class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::white;
    // Off: the points move, turn and scale with the object.
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points are at the origin.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored (set) or read as zero (get).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

    // The points' box grown by half the wider end; empty at the object's origin without points.
    Bounds localBounds() const override;
    Bounds bounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Bounds PointBounds() const;
};

}  // namespace quill::platform
