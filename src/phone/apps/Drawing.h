// Scribbling on a picture in the gallery's viewer: a press on the draw area starts a stroke,
// dragging extends it, and the toolbar takes the last stroke or all of them away. Strokes are
// children of the draw area and outlive the pictures they were drawn on.
#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace quill {

class Drawing : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> brush;
    platform::Ref<platform::Camera> sourceCamera;
    platform::Ref<platform::Transform> drawToolbar;
    platform::Ref<platform::Transform> drawArea;

    void CreateBrush();
    void PointToMousePos();
    void AddPoint(const platform::Vector3& pointPos);
    void Undo();
    void ClearBrushes();
    void EndDrawing();

    // The stroke being drawn; null when none is.
    platform::LineRenderer* currentLine() const { return line.get(); }
    int strokeCount() const { return drawArea ? drawArea->childCount() : 0; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ResolveFallbacks();
    void Listen();
    bool OverDrawArea() const;
    // The pointer in the draw area's own plane.
    bool PointerOnArea(platform::Vector3& point);
    void ShowArea(bool state);

    platform::Ref<platform::LineRenderer> line;
    platform::Vector3 lastPos;
    bool listening_ = false;
    bool cameraLogged_ = false;
};

}  // namespace quill
