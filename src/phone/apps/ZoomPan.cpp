/*
 * Keeps the zoom factor and pan of one picture and applies them once per frame. Update reads the
 * wheel, then a pinch or else a drag, then places the picture and lets the pan decay. The steps
 * share zoomFactor and mouseDelta, so their order matters: Place must see this frame's input
 * before Glide weakens it.
 */
#include "phone/apps/ZoomPan.h"

#include <algorithm>

#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"

namespace quill {

using namespace platform;

Vector2 ZoomPan::Limits(float zoom, Vector2 bounds, Vector2 imageSize) {
    // A picture larger than its frame would give a negative reach, which would turn the clamp
    // inside out.
    const float x = (zoom - 1.0f) * (bounds.x - imageSize.x * 0.5f);
    const float y = (zoom - 1.0f) * (bounds.y - imageSize.y * 0.5f);
    // At zoom 2 a 300 wide picture in a 400 wide frame gets 1 * (400 - 150) = 250 each way; at
    // zoom 1 the reach is 0.
    return {std::max(x, 0.0f), std::max(y, 0.0f)};
}

void ZoomPan::Update(RectTransform* image, const RectTransform* frame, float deltaTime) {
    if (!image) return;
    if (frame) {
        const Rect area = frame->rect();
        bounds = {area.width, area.height};
    }
    Wheel();
    // Seeding the pointer at the press makes the first drag delta start from here, not from where
    // the last drag ended.
    if (Input::GetMouseButtonDown(0)) mousePos = Vector3(Input::mousePosition());
    if (!Pinch()) Drag(image);
    Place(image);
    Glide(deltaTime);
}

void ZoomPan::Wheel() {
    const float wheel = Input::mouseScrollDelta();
    if (wheel == 0.0f) return;
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires.
    zoomFactor = std::clamp(zoomFactor + wheel, 1.0f, std::max(maxZoom, 1.0f));
    mouseDelta = Vector3::zero;
}

bool ZoomPan::Pinch() {
    if (Input::touchCount() != 2) return false;
    const Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    const float now = (a.position - b.position).magnitude();
    // Last frame's finger distance, rebuilt from the touch deltas. Spreading from 200 to 250
    // pixels adds 50 * 0.01 = 0.5 to the zoom.
    const float before =
        ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    zoomFactor =
        std::clamp(zoomFactor + (now - before) * pinchSpeed, 1.0f, std::max(maxZoom, 1.0f));
    return true;
}

void ZoomPan::Drag(const RectTransform* image) {
    // With the button up mouseDelta is left as it was, and Place goes on applying it: that is the
    // glide.
    if (!Input::GetMouseButton(0)) return;
    const Vector3 pointer(Input::mousePosition());
    Vector3 delta = pointer - mousePos;
    mousePos = pointer;
    // Screen pixels into the frame's units, so that the picture stays under the finger on a
    // scaled canvas.
    if (const Transform* parent = image->parent()) {
        const Vector3 scale = parent->lossyScale();
        if (scale.x != 0.0f) delta.x /= scale.x;
        if (scale.y != 0.0f) delta.y /= scale.y;
    }
    mouseDelta = {delta.x, delta.y, 0.0f};
}

void ZoomPan::Place(RectTransform* image) const {
    const Rect own = image->rect();
    // Taken afresh at the current zoom, so zooming out draws an off-centre picture back towards
    // the middle.
    const Vector2 limit = Limits(zoomFactor, bounds, {own.width, own.height});
    const Vector3 at = image->localPosition();
    image->SetLocalPosition({std::clamp(at.x + mouseDelta.x, -limit.x, limit.x),
                             std::clamp(at.y + mouseDelta.y, -limit.y, limit.y), at.z});
    image->SetLocalScale(Vector3::one * zoomFactor);
}

void ZoomPan::Glide(float deltaTime) {
    // A frame of 0.1 s removes 3 * 0.1 = 30% of the pan. The cap at 1 stops a frame longer than a
    // third of a second from reversing it.
    mouseDelta -= mouseDelta * std::min(1.0f, glide * deltaTime);
    mouseDelta.z = 0.0f;
}

}  // namespace quill
