// Lays out every active canvas and lists its graphics back to front with where they lie on
// the screen, their clips and group state. Hit tests and the drawing backend read this one
// list; it is rebuilt before the frame's pointer routing and again before drawing.
#pragma once

#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/ScreenQuad.h"

namespace quill::platform {

class Canvas;
class Graphic;
class LineRenderer;
class RectTransform;

class CanvasSystem {
public:
    struct DrawItem {
        // Valid until the list is rebuilt; any graphic that is disabled or destroyed marks the
        // list for rebuilding first. Null for a stroke.
        Graphic* graphic = nullptr;
        ScreenQuad quad;
        // The composed alpha of the canvas groups above.
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        // Index into clips(), -1 for none.
        int clip = -1;
        // A line under the canvas, drawn in its place among the graphics; its quad maps the
        // line's local plane to the screen and its rect is empty. Never hit by the pointer.
        LineRenderer* line = nullptr;
    };
    struct Clip {
        ScreenQuad quad;
        int parent = -1;
    };

    static void Rebuild();
    // After a graphic, canvas, group or clip was enabled or disabled.
    static void RebuildIfDirty();
    static void MarkDirty();

    static const std::vector<DrawItem>& drawList();
    static const std::vector<Clip>& clips();
    // Whether `point` passes the clip and every clip around it.
    static bool InsideClips(int clip, Vector2 point);
    // The root canvas that lays out `rect`, if it is active and no canvas on the way is
    // disabled.
    static Canvas* CanvasOf(const RectTransform* rect);

    static void Register(Canvas* canvas);
    static void Unregister(Canvas* canvas);
    static void Reset();

private:
    class Pass;
};

}  // namespace quill::platform
