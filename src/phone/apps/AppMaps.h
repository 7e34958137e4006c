// The phone's map: one floor plan the player zooms with the wheel or a pinch and pans by
// dragging, the same way as a picture in the gallery. Zoom and position stay as they were when
// the app is closed and opened again.
#pragma once

#include <string>

#include "phone/App.h"
#include "phone/apps/ZoomPan.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace quill {

class AppMaps : public App {
public:
    platform::Ref<platform::RectTransform> mapImage;
    ZoomPan zoomPan;

    void RunApp() override;
    // Puts another plan on the map, as a level brings its own floor: the path of a sprite
    // under content/. The zoom and position start over for it.
    void ShowMap(const std::string& sprite);

    float zoomFactor() const { return zoomPan.zoomFactor; }
    void SetZoomFactor(float zoom) { zoomPan.zoomFactor = zoom; }
    float maxZoom() const { return zoomPan.maxZoom; }
    void SetMaxZoom(float zoom) { zoomPan.maxZoom = zoom; }

protected:
    void Awake() override;
    void Update() override;

private:
    // The map's own size: its edges may never come inside the screen.
    void TakeBounds();
};

}  // namespace quill
