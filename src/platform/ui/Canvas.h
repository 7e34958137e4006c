// The root of a tree of UI elements laid out over the screen: a root canvas's own rect is
// driven to cover it. Both render modes lay out in screen pixels (origin bottom-left); the
// camera mode names the camera that draws it and sorts below every overlay canvas.
#pragma once

#include "platform/engine/FieldCodec.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIBehaviour.h"

namespace quill::platform {

class Canvas : public UIBehaviour {
public:
    enum class RenderMode { overlay, camera };

    RenderMode renderMode = RenderMode::overlay;
    // Higher draws on top and is hit first.
    int sortingOrder = 0;
    // A canvas inside another sorts with its own sortingOrder only when this is set.
    bool overrideSorting = false;
    // Camera mode: the camera that draws the canvas.
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    // Every text under this canvas is drawn and laid out this much larger (the player's text
    // size); canvases inside others multiply theirs in.
    float textScale = 1.0f;

    bool isRootCanvas() const;
    // The root canvas this one belongs to (itself for a root).
    Canvas* rootCanvas();
    // Canvas units to screen pixels, from the CanvasScaler on the root canvas (1 without).
    float scaleFactor();

    // Runs the layout of every canvas now rather than at the next frame stage.
    static void ForceUpdateCanvases();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace quill::platform

QUILL_ENUM(quill::platform::Canvas::RenderMode, overlay, camera);
