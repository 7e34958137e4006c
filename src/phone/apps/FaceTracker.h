// A face-tracking overlay for the front-camera view: the frame turns to the tracking colour
// and a cycle of letters shows while the player holds the view within a pitch range.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quill {

class FaceTracker : public platform::Behaviour {
public:
    platform::Ref<platform::Image> faceTrackerUI;
    platform::Vector2 trackAngleRange{-45.0f, -15.0f};
    platform::Color trackColor{0.0f, 1.0f, 0.0f, 1.0f};
    std::vector<std::string> letters;
    float offset = 360.0f;
    float interval = 1.0f;

    void StopTracker();
    void PointsLoop();

    float camAngle() const { return camAngle_; }
    int pointIndex() const { return pointIndex_; }

    // A pitch read back in 0–360 as -180–180.
    static float SignedPitch(float degrees);
    // -1 at the lower end of the range, 1 at the upper end, beyond outside it.
    static float RangePosition(float angle, platform::Vector2 range);
    static bool InRange(float angle, platform::Vector2 range);

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool FrontCameraActive() const;
    void ShowTracking(bool tracked);

    platform::Color defaultColor;
    platform::Ref<platform::Text> text;
    float camAngle_ = 0.0f;
    platform::Ref<platform::Transform> cam;
    platform::Ref<platform::Transform> frontCam;
    platform::Ref<platform::Transform> points;
    std::vector<platform::Vector3> pointScales;
    int pointIndex_ = 0;
    bool reportedShortLetters_ = false;
    bool reportedFlatRange_ = false;
};

}  // namespace quill
