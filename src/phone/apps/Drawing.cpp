/*
 * Draws line strokes on a UI area with the mouse. Update acts only while the draw area is the
 * topmost thing under the pointer: a press makes a copy of the brush as a child of the area,
 * holding the button adds points to it, and letting go forgets it as the current line. Points are
 * kept in the area's local space, which PointerOnArea works out in one of two ways depending on
 * how the canvas is rendered. Enabling the component shows the area and toolbar; EndDrawing hides
 * them but leaves the strokes in place.
 */
#include "phone/apps/Drawing.h"

#include "exploration/CameraController.h"
#include "phone/PhoneOS.h"
#include "phone/apps/AppMedia.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace quill {

using namespace platform;

QUILL_TYPE(Drawing, Behaviour) {
    type.Field("brush", &Drawing::brush)
        .Field("sourceCamera", &Drawing::sourceCamera)
        .Field("drawToolbar", &Drawing::drawToolbar)
        .Field("drawArea", &Drawing::drawArea)
        .Property<int>("strokeCount", &Drawing::strokeCount, nullptr, true)
        .Method("CreateBrush", &Drawing::CreateBrush)
        .Method("PointToMousePos", &Drawing::PointToMousePos)
        .Method("Undo", &Drawing::Undo)
        .Method("ClearBrushes", &Drawing::ClearBrushes)
        .Method("EndDrawing", &Drawing::EndDrawing);
}

namespace {

// Compared with a squared length, so it stands for a move of 0.00001 local units.
constexpr float kStill = 1e-10f;

// An area without a canvas counts as not drawn by a camera, and then needs no source camera.
bool DrawnByCamera(Transform* area) {
    const Canvas* canvas = CanvasSystem::CanvasOf(RectTransform::Of(area));
    return canvas && canvas->renderMode == Canvas::RenderMode::camera;
}

}  // namespace

// Before the first enable, which shows the draw area.
void Drawing::Awake() {
    ResolveFallbacks();
    Listen();
}

void Drawing::Start() {
    // A second try, for when the gallery's instance was not there yet in Awake; if the first one
    // worked, listening_ makes this do nothing.
    Listen();
}

void Drawing::ResolveFallbacks() {
    const std::string path = Scene::PathOf(gameObject());
    if (!drawArea) drawArea = transform()->Find("container/drawArea");
    if (!drawArea)
        Log::Info("{}: no draw area and no \"container/drawArea\"; nothing can be drawn", path);
    if (!brush) Log::Info("{}: no brush template; nothing can be drawn", path);
    // Only an area drawn by a camera needs one to place strokes, and a camera already assigned is
    // kept over the "Phone Camera" child.
    if (sourceCamera || !drawArea || !DrawnByCamera(drawArea)) return;
    if (CameraController::instance) {
        if (Transform* phone = CameraController::instance->transform()->Find("Phone Camera"))
            sourceCamera = phone->gameObject()->GetComponent<Camera>();
    }
    if (!sourceCamera)
        Log::Info("{}: no source camera and no \"Phone Camera\"; strokes cannot be placed", path);
}

void Drawing::Listen() {
    // Both signals are subscribed together or not at all, so the flag covers the two of them.
    if (listening_ || !AppMedia::instance) return;
    AppMedia::instance->onAppQuit.Subscribe(this, &Drawing::EndDrawing);
    PhoneOS::onShowHomeScreen.Subscribe(this, &Drawing::EndDrawing);
    listening_ = true;
}

void Drawing::OnDestroy() {
    if (AppMedia::instance) AppMedia::instance->onAppQuit.Unsubscribe(this);
    PhoneOS::onShowHomeScreen.Unsubscribe(this);
}

void Drawing::OnEnable() {
    ShowArea(true);
}

void Drawing::OnDisable() {
    EndDrawing();
}

void Drawing::ShowArea(bool state) {
    if (drawArea) drawArea->gameObject()->SetActive(state);
    if (drawToolbar) drawToolbar->gameObject()->SetActive(state);
}

void Drawing::Update() {
    if (!OverDrawArea()) return;
    if (Input::GetMouseButtonDown(0))
        CreateBrush();
    else if (Input::GetMouseButton(0))
        PointToMousePos();
    else if (Input::GetMouseButtonUp(0))
        line = nullptr;
}

bool Drawing::OverDrawArea() const {
    if (!drawArea || !drawArea->gameObject()->activeInHierarchy()) return false;
    const auto hits = EventSystem::current()->RaycastAll(Input::mousePosition());
    // Only the first hit counts: a button or panel lying over the area takes the pointer, and no
    // stroke starts beneath it.
    return !hits.empty() && hits.front().gameObject.get() == drawArea->gameObject();
}

bool Drawing::PointerOnArea(Vector3& point) {
    const Vector2 pointer = Input::mousePosition();
    if (!DrawnByCamera(drawArea)) {
        Vector2 local;
        if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform::Of(drawArea),
                                                                      pointer, local))
            return false;
        point = Vector3(local, 0.0f);
        return true;
    }
    if (!sourceCamera) {
        if (!cameraLogged_)
            Log::Info("{}: no source camera; strokes cannot be placed",
                      Scene::PathOf(gameObject()));
        cameraLogged_ = true;
        return false;
    }
    // Takes the point one unit in front of the camera and turns it into the area's local
    // coordinates, the space the stroke's points are stored in.
    const Vector3 world = sourceCamera->ScreenToWorldPoint({pointer.x, pointer.y, 1.0f});
    point = drawArea->InverseTransformPoint(world);
    return true;
}

void Drawing::CreateBrush() {
    if (!drawArea || !brush) return;
    Vector3 point;
    if (!PointerOnArea(point)) return;
    GameObject* stroke = Instantiate(brush.get(), drawArea.get());
    stroke->SetActive(true);
    line = stroke->GetComponent<LineRenderer>();
    if (!line) {
        Log::Info("{}: the brush has no line renderer", Scene::PathOf(gameObject()));
        return;
    }
    // The points are local to the stroke, so the drawing follows the area when it is moved or
    // scaled.
    line->useWorldSpace = false;
    // Two equal points: a tap leaves a dot.
    line->positions.assign(2, point);
    lastPos = point;
}

void Drawing::PointToMousePos() {
    if (!line) return;
    Vector3 point;
    if (!PointerOnArea(point)) return;
    // A pointer held still would otherwise add the same point every frame. lastPos stays as it is
    // here, so very slow movement adds up until it passes the limit.
    if ((point - lastPos).sqrMagnitude() < kStill) return;
    AddPoint(point);
    lastPos = point;
}

void Drawing::AddPoint(const Vector3& pointPos) {
    if (!line) return;
    line->positions.push_back(pointPos);
}

void Drawing::Undo() {
    if (!drawArea || drawArea->childCount() == 0) return;
    Transform* last = drawArea->GetChild(drawArea->childCount() - 1);
    // Undo can hit the stroke still being drawn; dropping it first keeps PointToMousePos from
    // adding points to a destroyed line.
    if (line && line->transform() == last) line = nullptr;
    Destroy(last->gameObject());
}

void Drawing::ClearBrushes() {
    line = nullptr;
    if (!drawArea) return;
    for (Transform* child : drawArea->children()) Destroy(child->gameObject());
}

void Drawing::EndDrawing() {
    // Without a current line, a button still held when the area comes back adds nothing until a
    // new press starts a stroke.
    line = nullptr;
    ShowArea(false);
}

}  // namespace quill
