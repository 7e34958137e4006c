// Point queries against the 2D colliders, and the step that carries out the bodies' moves.
#pragma once

#include <vector>

#include "platform/math/Vector2.h"

namespace quill::platform {

class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    static constexpr int AllLayers = ~0;

    // The topmost collider at the point: the last one in hierarchy order (children after
    // their parent, later siblings after earlier ones), the order 2D sprites are drawn in.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    // Every collider at the point, in hierarchy order (the topmost last).
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);

    // Frame loop only (the Triggers stage): carries out the bodies' pending moves. A kinematic
    // body goes where it was sent; any other one moves along X and then along Y, each cut
    // short where its colliders would enter another body's or a static non-trigger collider,
    // so that it slides along a wall it meets. A collider it already lies deep inside does not
    // hold it, so it can always be dragged free.
    static void Step();

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    static void Add(Collider2D* collider);
    static void Remove(Collider2D* collider);
    static void AddBody(Rigidbody2D* body);
    static void RemoveBody(Rigidbody2D* body);
};

}  // namespace quill::platform
