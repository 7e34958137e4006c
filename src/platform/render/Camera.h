// A view into the scene: projection settings, the main-camera look-up and the conversions
// between world, viewport (0..1) and screen pixels (origin bottom-left, Screen's size).
// Left-handed: the camera looks down its own +Z with +Y up; its scale is ignored.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Frustum.h"
#include "platform/ui/RawImage.h"

namespace quill::platform {

class Camera : public Behaviour {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    Color backgroundColor = Color::black;
    float depth = 0.0f;  // lower draws first
    // When set, the camera draws into this UI image instead of the screen: its aspect is the
    // image's, and its screen conversions go through where the image lies on the screen.
    Ref<RawImage> targetImage;

    // The first enabled camera on an active object tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras on active objects, lowest depth first (ties in the order they were enabled).
    static std::vector<Camera*> allCameras();

    // Screen width over height (the target image's, when there is one).
    float aspect() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    // To the engine's clip space (see Matrix4x4::Perspective).
    Matrix4x4 projectionMatrix() const;
    Frustum frustum() const;

    // A returned z, and a given one, is the distance in front of the camera along its view.
    Vector3 WorldToViewportPoint(const Vector3& position) const;
    Vector3 ViewportToWorldPoint(const Vector3& position) const;
    Vector3 WorldToScreenPoint(const Vector3& position) const;
    Vector3 ScreenToWorldPoint(const Vector3& position) const;
    // The whole screen as the viewport, whatever the camera draws into.
    static Vector3 ScreenToViewportPoint(const Vector3& position);
    static Vector3 ViewportToScreenPoint(const Vector3& position);
    // Screen pixels to this camera's viewport: through its target image if it has one.
    Vector3 ScreenToCameraViewport(const Vector3& position) const;
    Vector3 CameraViewportToScreen(const Vector3& position) const;
    // From the near plane through the point: diverging for a perspective camera, along the
    // view for an orthographic one.
    Ray ViewportPointToRay(Vector2 position) const;
    Ray ScreenPointToRay(Vector2 position) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float HalfHeightAt(float distance) const;
};

}  // namespace quill::platform
