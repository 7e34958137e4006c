#include "phone/apps/PhoneCamera.h"

#include "platform/devicecam/DeviceCamera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/math/Quaternion.h"

namespace quill {

using namespace platform;

QUILL_TYPE(PhoneCamera, Behaviour) {}

// One feed only: the last user-facing device is the one shown, so the others stay closed.
void PhoneCamera::Start() {
    DeviceCamera::RequestPermission();
    renderImage = GetComponent<RawImage>();
    fitter = GetComponent<AspectRatioFitter>();
    std::string device;
    for (const CameraDevice& camera : DeviceCamera::devices()) {
        if (camera.isFrontFacing) device = camera.name;
    }
    if (device.empty()) return;
    cameraTexture = std::make_unique<CameraFeed>(device);
    if (renderImage) renderImage->texture = cameraTexture->textureId();
}

// The permission may arrive later; the feed starts once it has, and only while shown.
void PhoneCamera::Update() {
    if (!cameraTexture) return;
    if (!cameraTexture->isPlaying() && DeviceCamera::permissionGranted()) cameraTexture->Play();
    if (fitter && cameraTexture->height() > 0)
        fitter->aspectRatio = static_cast<float>(cameraTexture->width()) /
                              static_cast<float>(cameraTexture->height());
    if (!renderImage) return;
    Transform* image = renderImage->transform();
    image->SetLocalScale(cameraTexture->videoVerticallyMirrored() ? Vector3(1.0f, -1.0f, 1.0f)
                                                                  : Vector3::one);
    image->SetLocalRotation(
        Quaternion::Euler(0.0f, 0.0f, -static_cast<float>(cameraTexture->videoRotationAngle())));
}

void PhoneCamera::OnDisable() {
    if (cameraTexture) cameraTexture->Stop();
}

}  // namespace quill
