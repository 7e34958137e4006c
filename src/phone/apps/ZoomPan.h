// Zoom and pan of one picture inside its frame, by wheel, two-finger pinch and drag, with a
// glide after a released drag. The gallery's viewer and the map share it.
#pragma once

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace quill {

namespace platform {
class RectTransform;
}

class ZoomPan {
public:
    float zoomFactor = 1.0f;
    float maxZoom = 10.0f;
    platform::Vector3 mousePos;    // the pointer at the previous frame of a drag
    platform::Vector3 mouseDelta;  // pan applied per frame, in screen pixels
    platform::Vector2 bounds;      // the frame's size, taken after layout

    // One frame of input applied to `image`, framed by `frame`: the wheel and a pinch zoom, a
    // drag pans, and the picture stays inside the frame.
    void Update(platform::RectTransform* image, const platform::RectTransform* frame,
                float deltaTime);
    // Stops a glide, as a newly shown picture does not move.
    void Stop() { mouseDelta = platform::Vector3::zero; }

    // How far the picture's centre may move from the frame's at `zoom`: never less than 0.
    static platform::Vector2 Limits(float zoom, platform::Vector2 bounds,
                                    platform::Vector2 imageSize);
    static constexpr float pinchSpeed = 0.01f;
    static constexpr float glide = 3.0f;

private:
    void Wheel();
    // True in a frame with exactly two touches: it zooms and never pans.
    bool Pinch();
    void Drag(const platform::RectTransform* image);
    void Place(platform::RectTransform* image) const;
    void Glide(float deltaTime);
};

}  // namespace quill
