/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * Both world conversions take the view's size from HalfHeightAt and aspect, which is what makes
 * them inverses of each other. The screen conversions add a step through the target image's quad,
 * or through the whole screen without one, and rays come from unprojecting one viewport point at
 * two depths. OnEnable fills the list, OnDisable and the scene-end hook empty it, and main and
 * allCameras read it.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/MathJson.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace quill::platform {

namespace {
// Cameras register as they are enabled; game behaviours look for the main camera as they are
// created, so cameras must come first.
constexpr int kBeforeGameBehaviours = -10000;

// A function-local static is built on first use, so the list does not depend on the order in which
// static objects of different files are initialised.
std::vector<Ref<Camera>>& enabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// Exists for its side effect during static initialisation: the hook drops the references when a
// scene ends, so the next scene starts with an empty list.
[[maybe_unused]] const bool registered = [] {
    Engine::AddSceneEndHook([] { enabledCameras().clear(); });
    return true;
}();

bool Live(const Ref<Camera>& camera) {
    return camera && camera->isActiveAndEnabled();
}
}  // namespace

QUILL_TYPE(Camera, Behaviour) {
    type.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("targetImage", &Camera::targetImage)
        .Priority(kBeforeGameBehaviours);
}

void Camera::OnEnable() {
    auto& cameras = enabledCameras();
    // A second entry for the same camera would make allCameras return it twice.
    if (std::find(cameras.begin(), cameras.end(), this) == cameras.end())
        cameras.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(enabledCameras(), this);
}

Camera* Camera::main() {
    // The list's order decides between several tagged cameras; depth plays no part.
    for (const Ref<Camera>& camera : enabledCameras()) {
        if (Live(camera) && camera->CompareTag("MainCamera")) return camera.get();
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    for (const Ref<Camera>& camera : enabledCameras()) {
        if (Live(camera)) cameras.push_back(camera.get());
    }
    // Cameras A, B, C enabled in that order with depths 1, 0, 1 come out as B, A, C; an unstable
    // sort could swap A and C.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

namespace {
// Where the target image lies on the screen; false without one, or when it has no size.
bool TargetQuad(const Ref<RawImage>& image, ScreenQuad& quad) {
    if (!image) return false;
    auto* rect = RectTransform::Of(image->transform());
    if (!rect) return false;
    quad = RectTransformUtility::ScreenQuadOf(rect);
    // ScreenToCameraViewport divides by this width and height, so an image without a size has to
    // count as no target.
    return quad.rect.width > 0.0f && quad.rect.height > 0.0f;
}
}  // namespace

float Camera::aspect() const {
    ScreenQuad quad;
    if (TargetQuad(targetImage, quad)) {
        // The axes' lengths turn the rect's own units into screen lengths: a 200 by 100 rect with
        // axes of length 2 and 1 gives 400 / 100 = 4.
        const float width = quad.axisX.magnitude() * quad.rect.width;
        const float height = quad.axisY.magnitude() * quad.rect.height;
        if (width > 0.0f && height > 0.0f) return width / height;
    }
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // The right-hand factor applies first: the camera's position moves to the origin, then its
    // turn is undone. Leaving scale out matches the unit scale in cameraToWorldMatrix, so the two
    // stay inverses.
    return Matrix4x4::Rotate(Quaternion::Inverse(transform()->rotation())) *
           Matrix4x4::Translate(-transform()->position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one);
}

Matrix4x4 Camera::projectionMatrix() const {
    if (!orthographic)
        return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
    // With an orthographicSize of 5 and an aspect of 2 the view spans -10 to 10 across and -5 to 5
    // up.
    const float halfWidth = orthographicSize * aspect();
    return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize,
                            nearClipPlane, farClipPlane);
}

Frustum Camera::frustum() const {
    // World points meet the camera matrix first and the projection second, so the planes come out
    // in world space and can be tested against world bounds.
    return Frustum::FromMatrix(projectionMatrix() * worldToCameraMatrix());
}

float Camera::HalfHeightAt(float distance) const {
    if (orthographic) return orthographicSize;
    // Half the field of view spans half the height: at 60 degrees and distance 10 this is 10 *
    // tan(30°), about 5.77. A negative distance gives a negative height.
    return distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& position) const {
    const Vector3 view =
        Quaternion::Inverse(transform()->rotation()) * (position - transform()->position());
    // A point in the camera's own plane has no perspective image; keep it finite.
    float depth = view.z;
    if (!orthographic && std::fabs(depth) < 1e-7f) depth = std::copysign(1e-7f, depth);
    // Behind a perspective camera both half sizes are negative, so x and y come out mirrored about
    // the centre; the negative z is how a caller can tell.
    const float halfHeight = HalfHeightAt(depth);
    const float halfWidth = halfHeight * aspect();
    return {0.5f + 0.5f * view.x / halfWidth, 0.5f + 0.5f * view.y / halfHeight, view.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& position) const {
    // In perspective a z of 0 makes both half sizes 0, so every viewport point lands on the
    // camera's own position.
    const float halfHeight = HalfHeightAt(position.z);
    const float halfWidth = halfHeight * aspect();
    const Vector3 view((position.x * 2.0f - 1.0f) * halfWidth,
                       (position.y * 2.0f - 1.0f) * halfHeight, position.z);
    return transform()->position() + transform()->rotation() * view;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& position) {
    return {position.x / static_cast<float>(Screen::width()),
            position.y / static_cast<float>(Screen::height()), position.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& position) {
    return {position.x * static_cast<float>(Screen::width()),
            position.y * static_cast<float>(Screen::height()), position.z};
}

Vector3 Camera::ScreenToCameraViewport(const Vector3& position) const {
    ScreenQuad quad;
    Vector2 local;
    if (!TargetQuad(targetImage, quad) || !quad.ToLocal(static_cast<Vector2>(position), local))
        return ScreenToViewportPoint(position);
    // Measures from the rect's corner in its own units: with x = -50 and a width of 100, a local x
    // of 0 becomes 0.5. Points outside the rect give values outside 0..1.
    return {(local.x - quad.rect.x) / quad.rect.width, (local.y - quad.rect.y) / quad.rect.height,
            position.z};
}

Vector3 Camera::CameraViewportToScreen(const Vector3& position) const {
    ScreenQuad quad;
    if (!TargetQuad(targetImage, quad)) return ViewportToScreenPoint(position);
    const Vector2 screen = quad.ToScreen(
        {quad.rect.x + position.x * quad.rect.width, quad.rect.y + position.y * quad.rect.height});
    return {screen.x, screen.y, position.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& position) const {
    return CameraViewportToScreen(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& position) const {
    return ViewportToWorldPoint(ScreenToCameraViewport(position));
}

Ray Camera::ViewportPointToRay(Vector2 position) const {
    const Vector3 origin = ViewportToWorldPoint(Vector3(position, nearClipPlane));
    // The same viewport point one unit deeper. In perspective the half sizes grow with depth, so
    // the difference leans outwards; in an orthographic view they stay fixed, so it points
    // straight ahead.
    const Vector3 further = ViewportToWorldPoint(Vector3(position, nearClipPlane + 1.0f));
    return Ray(origin, further - origin);
}

Ray Camera::ScreenPointToRay(Vector2 position) const {
    // The z passed in has no effect: it is only carried through, and the cast to Vector2 drops it.
    const Vector3 viewport = ScreenToCameraViewport(Vector3(position));
    return ViewportPointToRay(static_cast<Vector2>(viewport));
}

}  // namespace quill::platform
