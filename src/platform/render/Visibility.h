// The visibility pass of the frame loop: which renderers the enabled cameras see, with
// OnBecameVisible / OnBecameInvisible sent on change to every behaviour (enabled or not) of the
// renderer's object.
#pragma once

namespace quill::platform {

class Renderer;

class Visibility {
public:
    // Renderers join when enabled and leave once disabled and no longer visible.
    static void Track(Renderer* renderer);
    // One pass: a renderer is visible when it is enabled on an active object and its world
    // bounds meet the view of an enabled camera on an active object. A disabled renderer on an
    // active object reports OnBecameInvisible; a deactivated object loses its visibility
    // without a callback, so that hiding a level does not read as leaving the view; a
    // destroyed renderer says nothing.
    static void Update();
};

}  // namespace quill::platform
