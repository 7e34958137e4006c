// A rect as it lies on the screen: its local rectangle and the affine map from its local plane
// to screen pixels (any rotation or scale of the canvas tree projects to one).
#pragma once

#include <cmath>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace quill::platform {

struct ScreenQuad {
    Rect rect;
    Vector2 origin;
    Vector2 axisX{1, 0};
    Vector2 axisY{0, 1};

    // The local plane of `world` (z = 0), seen straight along the screen's depth.
    static ScreenQuad From(const Matrix4x4& world, const Rect& rect) {
        return {rect, {world.m03, world.m13}, {world.m00, world.m10}, {world.m01, world.m11}};
    }

    Vector2 ToScreen(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
    // False when the rect is seen edge-on.
    bool ToLocal(Vector2 screen, Vector2& local) const {
        const float det = axisX.x * axisY.y - axisX.y * axisY.x;
        if (std::fabs(det) < 1e-12f) return false;
        const Vector2 d = screen - origin;
        local = {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
        return true;
    }
    bool Contains(Vector2 screen) const {
        Vector2 local;
        return ToLocal(screen, local) && rect.Contains(local, true);
    }
    // Bottom-left, top-left, top-right, bottom-right.
    Vector2 Corner(int index) const {
        const float x = index >= 2 ? rect.xMax() : rect.xMin();
        const float y = index == 1 || index == 2 ? rect.yMax() : rect.yMin();
        return ToScreen({x, y});
    }
    Vector2 Center() const { return ToScreen(rect.center()); }
};

}  // namespace quill::platform
