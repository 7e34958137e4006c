// The live picture of the device's user-facing camera in a UI image, the way a selfie view
// shows it: sized to the feed's ratio and turned upright.
#pragma once

#include <memory>

#include "platform/devicecam/CameraFeed.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/AspectRatioFitter.h"
#include "platform/ui/RawImage.h"

namespace quill {

class PhoneCamera : public platform::Behaviour {
public:
    const platform::CameraFeed* feed() const { return cameraTexture.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::unique_ptr<platform::CameraFeed> cameraTexture;
    platform::Ref<platform::RawImage> renderImage;
    platform::Ref<platform::AspectRatioFitter> fitter;
};

}  // namespace quill
