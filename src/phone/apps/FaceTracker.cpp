/*
 * Shows a tracking overlay while the front camera is active and the camera's pitch lies within a
 * set range. Two paths share the points container: LateUpdate colours the frame, shows or hides
 * the container and slides it along the frame with the pitch, while PointsLoop, repeated on a
 * timer from Start, picks which single child is visible and which letter goes with it. StopTracker
 * ends the timer and hides the frame, and disabling the component calls it.
 */
#include "phone/apps/FaceTracker.h"

#include "exploration/CameraController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/TweenManager.h"

namespace quill {

using namespace platform;

QUILL_TYPE(FaceTracker, Behaviour) {
    type.Field("faceTrackerUI", &FaceTracker::faceTrackerUI)
        .Field("trackAngleRange", &FaceTracker::trackAngleRange)
        .Field("trackColor", &FaceTracker::trackColor)
        .Field("letters", &FaceTracker::letters)
        .Field("offset", &FaceTracker::offset)
        .Field("interval", &FaceTracker::interval)
        .Property<float>("camAngle", &FaceTracker::camAngle, nullptr, true)
        .Property<int>("pointIndex", &FaceTracker::pointIndex, nullptr, true)
        .Method("StopTracker", &FaceTracker::StopTracker)
        .Method("PointsLoop", &FaceTracker::PointsLoop);
}

float FaceTracker::SignedPitch(float degrees) {
    // Euler angles run from 0 to 360, so a slight tilt past zero reads as a large number: 350
    // becomes -10, while 10 stays 10.
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

bool FaceTracker::InRange(float angle, Vector2 range) {
    // Both ends are outside the range, and a range whose x is not below its y matches no angle.
    return range.x < angle && angle < range.y;
}

float FaceTracker::RangePosition(float angle, Vector2 range) {
    // Maps the range onto -1 to 1: for a range of -20 to 20, an angle of 10 gives 2 * 30 / 40 - 1
    // = 0.5. The two ends must differ, which LateUpdate checks before calling.
    return 2.0f * (angle - range.x) / (range.y - range.x) - 1.0f;
}

void FaceTracker::Start() {
    if (CameraController::instance) {
        cam = CameraController::instance->transform();
        if (CameraController::instance->frontCamera)
            frontCam = CameraController::instance->frontCamera->transform();
    }
    if (faceTrackerUI) {
        faceTrackerUI->gameObject()->SetActive(true);
        defaultColor = faceTrackerUI->color;
        text = faceTrackerUI->GetComponentInChildren<Text>(true);
    }
    points = transform()->Find("points");
    if (points) {
        points->gameObject()->SetActive(false);
        // The sizes are recorded before PointsLoop first runs, because it sets a point's scale to
        // zero and needs the original to grow back to.
        for (int i = 0; i < points->childCount(); ++i)
            pointScales.push_back(points->GetChild(i)->localScale());
    }
    float every = interval;
    if (every <= 0.0f) {
        Log::Info("{}: interval {} is not positive; letters change every second",
                  Scene::PathOf(gameObject()), interval);
        every = 1.0f;
    }
    InvokeRepeating("PointsLoop", 0.0f, every);
}

bool FaceTracker::FrontCameraActive() const {
    return frontCam && frontCam->gameObject()->activeInHierarchy();
}

void FaceTracker::LateUpdate() {
    if (!FrontCameraActive() || !cam) {
        if (points) points->gameObject()->SetActive(false);
        return;
    }
    camAngle_ = SignedPitch(cam->eulerAngles().x);
    // Comes before the checks below, so the colour and visibility are still updated when there are
    // no points to place or the range is flat.
    ShowTracking(InRange(camAngle_, trackAngleRange));
    if (!points || !faceTrackerUI) return;
    if (trackAngleRange.y == trackAngleRange.x) {
        if (!reportedFlatRange_)
            Log::Info("{}: trackAngleRange has no width; the points stay where they are",
                      Scene::PathOf(gameObject()));
        reportedFlatRange_ = true;
        return;
    }
    const float v = RangePosition(camAngle_, trackAngleRange);
    Transform* frame = faceTrackerUI->transform();
    // The offset is in the frame's local units: a position of 0.5 with an offset of 100 puts the
    // points 50 above its origin.
    points->SetPosition(frame->TransformPoint({0.0f, v * offset, 0.0f}));
    points->SetRotation(cam->rotation());
}

void FaceTracker::ShowTracking(bool tracked) {
    if (faceTrackerUI) faceTrackerUI->color = tracked ? trackColor : defaultColor;
    if (points) points->gameObject()->SetActive(tracked);
    if (text) text->gameObject()->SetActive(tracked);
}

void FaceTracker::PointsLoop() {
    if (!points || points->childCount() == 0) return;
    const int count = points->childCount();
    // The number of children may have dropped since the last call, leaving the stored index past
    // the end.
    if (pointIndex_ >= count) pointIndex_ = 0;
    for (int i = 0; i < count; ++i) {
        Transform* point = points->GetChild(i);
        if (i != pointIndex_) {
            point->gameObject()->SetActive(false);
            continue;
        }
        point->gameObject()->SetActive(true);
        // A point added after Start has no recorded size, so its present scale is used.
        const Vector3 scale =
            i < static_cast<int>(pointScales.size()) ? pointScales[i] : point->localScale();
        // A tween still running on this point would go on writing its scale over the zero set
        // next.
        TweenManager::Kill(point);
        point->SetLocalScale(Vector3::zero);
        TransformTween::Scale(point, scale, 0.3f).SetEase(Ease::OutBack);
    }
    if (pointIndex_ < static_cast<int>(letters.size())) {
        if (text) text->text = letters[pointIndex_];
    } else if (!reportedShortLetters_) {
        reportedShortLetters_ = true;
        Log::Info("{}: {} letters for {} points; the text keeps its last letter",
                  Scene::PathOf(gameObject()), letters.size(), count);
    }
    // Moves on for the next call and wraps: with 3 points the order is 0, 1, 2, 0.
    pointIndex_ = (pointIndex_ + 1) % count;
}

void FaceTracker::StopTracker() {
    CancelInvoke("PointsLoop");
    if (faceTrackerUI) faceTrackerUI->gameObject()->SetActive(false);
}

void FaceTracker::OnDisable() {
    StopTracker();
}

}  // namespace quill
