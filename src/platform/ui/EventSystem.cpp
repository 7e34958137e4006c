/*
 * Turns the mouse state of each frame into calls on the handlers of UI objects. An input hook
 * rebuilds the canvases and lets the current system process the frame: it finds the frontmost
 * graphic under the pointer, then sends hover, press, drag, release, scroll and keyboard input in
 * that order. What spans frames lives in pointer_ and selected_, which hold objects through Ref
 * handles because handlers may destroy them.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IBeginDragHandler.h"
#include "platform/ui/IDeselectHandler.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/IEndDragHandler.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerEnterHandler.h"
#include "platform/ui/IPointerExitHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/IScrollHandler.h"
#include "platform/ui/ISelectHandler.h"
#include "platform/ui/InputField.h"

namespace quill::platform {

QUILL_TYPE(EventSystem, Behaviour) {
    type.Field("pixelDragThreshold", &EventSystem::pixelDragThreshold)
        .Method("SetSelectedGameObject", &EventSystem::SetSelectedGameObject);
}

namespace {
// The fallback handles input while no EventSystem is enabled, so current() never returns null.
struct Systems {
    std::vector<EventSystem*> enabled;
    EventSystem fallback;
};
Systems& systems() {
    static Systems s;
    return s;
}

[[maybe_unused]] const bool registered = [] {
    Input::AddFrameHook(0, [] {
        // Layout comes first so that the raycast tests graphics where they are in this frame.
        CanvasSystem::Rebuild();
        EventSystem::current()->Process();
    });
    // The fallback is never enabled or disabled as a component, so these hooks clear what it
    // remembers.
    Engine::AddSceneEndHook([] { systems().fallback.Clear(); });
    Engine::AddAppResetHook([] { systems().fallback.Clear(); });
    return true;
}();

bool Contains(const std::vector<Ref<GameObject>>& list, const GameObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Ref<GameObject>& entry) { return entry.get() == object; });
}
}  // namespace

// The system enabled earliest is in charge; when it is disabled the next one takes over with its
// own pointer state.
EventSystem* EventSystem::current() {
    Systems& s = systems();
    return s.enabled.empty() ? &s.fallback : s.enabled.front();
}

void EventSystem::OnEnable() {
    systems().enabled.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(systems().enabled, this);
    Clear();
}

// Forgets everything silently: no exit, pointer-up, end-drag or deselect handler is called.
void EventSystem::Clear() {
    pointer_ = PointerEventData{};
    hasLastPosition_ = false;
    selected_.reset();
    selecting_ = false;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // Covers calls made from inside OnDeselect and OnSelect, which would otherwise nest one change
    // in another.
    if (selecting_) {
        Log::Info("EventSystem: {} cannot be selected while the selection is changing",
                  Scene::PathOf(selected));
        return;
    }
    if (selected_.get() == selected) return;
    selecting_ = true;
    GameObject* old = selected_.get();
    // Emptied before the old object hears of it, so nothing is selected during OnDeselect, while
    // OnSelect already sees the new object.
    selected_.reset();
    ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    selected_ = Ref<GameObject>(selected);
    ExecuteEvents::Execute<ISelectHandler>(selected, [](ISelectHandler& h) { h.OnSelect(); });
    selecting_ = false;
}

// Answers from the raycast of the last Process, not from a new one.
bool EventSystem::IsPointerOverGameObject() const {
    return static_cast<bool>(pointer_.pointerCurrentRaycast.gameObject);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    // Dropping a stale list first keeps the loop from touching graphics that have since been
    // disabled or destroyed.
    CanvasSystem::RebuildIfDirty();
    std::vector<RaycastResult> hits;
    const auto& items = CanvasSystem::drawList();
    // The list runs back to front, so walking it in reverse yields the topmost hit first, with
    // depth 0.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* graphic = it->graphic;
        // Entries without a graphic are lines, which the pointer never hits.
        if (!graphic || !it->blocksRaycasts || !graphic->raycastTarget ||
            !graphic->isActiveAndEnabled())
            continue;
        if (!it->quad.Contains(screenPosition) ||
            !CanvasSystem::InsideClips(it->clip, screenPosition))
            continue;
        RaycastResult hit;
        hit.gameObject = Ref<GameObject>(graphic->gameObject());
        hit.graphic = Ref<Graphic>(graphic);
        hit.screenPosition = screenPosition;
        hit.depth = static_cast<int>(hits.size());
        hits.push_back(std::move(hit));
    }
    return hits;
}

void EventSystem::Process() {
    const Vector2 position = Input::mousePosition();
    // The first frame after a Clear has no earlier position to compare with and would otherwise
    // report a jump.
    pointer_.delta = hasLastPosition_ ? position - lastPosition_ : Vector2::zero;
    pointer_.position = position;
    pointer_.scrollDelta = {0.0f, Input::mouseScrollDelta()};
    pointer_.button = PointerEventData::InputButton::left;
    lastPosition_ = position;
    hasLastPosition_ = true;

    const auto hits = RaycastAll(position);
    pointer_.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    Ref<GameObject> over = pointer_.pointerCurrentRaycast.gameObject;

    // A finger that lands on a control comes over it before it presses it.
    Hover(over);
    if (Input::GetMouseButtonDown(0)) Press(over);
    // Also runs on the release frame, so the last movement reaches the drag handler before Release
    // ends the drag.
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) Drag();
    if (Input::GetMouseButtonUp(0)) Release(over);
    Scroll(over);
    TypeIntoSelection();
}

void EventSystem::Press(const Ref<GameObject>& over) {
    pointer_.used = false;
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    // The way the pointer travelled to the press is not part of a drag.
    pointer_.delta = Vector2::zero;
    pointer_.pressPosition = pointer_.position;
    pointer_.pointerPressRaycast = pointer_.pointerCurrentRaycast;

    // A press on something that cannot be selected (or on nothing) ends the selection; a
    // selectable selects itself when it takes the press.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(over.get()) != selected_.get())
        SetSelectedGameObject(nullptr);

    Ref<GameObject> pressed(ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        over.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(pointer_); }));
    // An object that handles clicks but not presses still has to be remembered, or Release would
    // have nothing to click.
    if (!pressed)
        pressed = Ref<GameObject>(ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get()));
    const float now = Time::unscaledTime();
    if (pressed && pressed == pointer_.pointerPress && now - pointer_.clickTime < 0.3f)
        ++pointer_.clickCount;
    else
        pointer_.clickCount = 1;
    pointer_.clickTime = now;
    pointer_.pointerPress = pressed;
    pointer_.rawPointerPress = over;
    // Looked up separately from the press, so a control can take the press while an object around
    // it takes the drag.
    pointer_.pointerDrag =
        Ref<GameObject>(ExecuteEvents::GetEventHandler<IDragHandler>(over.get()));
}

void EventSystem::Drag() {
    GameObject* dragged = pointer_.pointerDrag.get();
    if (!dragged) return;
    if (!pointer_.dragging) {
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root. With a threshold of 10, a move of (6, 8) gives 100,
        // which is not below 100, so the drag begins.
        if ((pointer_.position - pointer_.pressPosition).sqrMagnitude() < threshold * threshold)
            return;
        pointer_.dragging = true;
        ExecuteEvents::Execute<IBeginDragHandler>(
            dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(pointer_); });
    }
    // Once it drags, the press it started with will not click.
    if (GameObject* pressed = pointer_.pointerPress.get(); pressed && pressed != dragged) {
        ExecuteEvents::Execute<IPointerUpHandler>(
            pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
        pointer_.eligibleForClick = false;
        pointer_.pointerPress.reset();
        pointer_.rawPointerPress.reset();
    }
    // Holding still while dragging sends no OnDrag.
    if (pointer_.delta.x == 0.0f && pointer_.delta.y == 0.0f) return;
    // Read from the handle again, since the handlers called above may have changed it.
    ExecuteEvents::Execute<IDragHandler>(pointer_.pointerDrag.get(),
                                         [&](IDragHandler& h) { h.OnDrag(pointer_); });
}

void EventSystem::Release(const Ref<GameObject>& over) {
    GameObject* pressed = pointer_.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(
        pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(pointer_); });
    // A click is a release over the object that took the press.
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over.get());
    // The handle is compared again because OnPointerUp may have cleared the pointer state.
    // Releasing over another object gives the pointer-up but no click.
    if (pressed && pressed == clickHandler && pointer_.eligibleForClick &&
        pointer_.pointerPress.get() == pressed) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(pointer_); });
    }
    // A drag target whose threshold was never reached got no OnBeginDrag and so gets no OnEndDrag.
    if (GameObject* dragged = pointer_.pointerDrag.get(); dragged && pointer_.dragging) {
        ExecuteEvents::Execute<IEndDragHandler>(dragged,
                                                [&](IEndDragHandler& h) { h.OnEndDrag(pointer_); });
    }
    pointer_.eligibleForClick = false;
    pointer_.dragging = false;
    pointer_.pointerPress.reset();
    pointer_.rawPointerPress.reset();
    pointer_.pointerDrag.reset();
}

// Compares the chain from the hit object up to its root with last frame's. Moving between two
// buttons on one panel exits the first and enters the second, while the panel, being in both
// chains, hears nothing. With nothing hit, the chain is empty and everything is exited.
void EventSystem::Hover(const Ref<GameObject>& over) {
    // Handlers may deactivate or destroy anything, so every object is held by a handle.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = over ? over->transform() : nullptr; t; t = t->parent())
        chain.emplace_back(t->gameObject());
    // A copy, because pointer_.hovered is replaced below and handlers may clear it meanwhile.
    const std::vector<Ref<GameObject>> before = pointer_.hovered;
    for (const Ref<GameObject>& object : before) {
        if (!object || Contains(chain, object.get())) continue;
        ExecuteEvents::Execute<IPointerExitHandler>(
            object.get(), [&](IPointerExitHandler& h) { h.OnPointerExit(pointer_); });
    }
    // Updated between the two loops, so exit handlers still see the old hover state and enter
    // handlers the new one.
    pointer_.pointerEnter = over;
    pointer_.hovered = chain;
    for (const Ref<GameObject>& object : chain) {
        if (!object || Contains(before, object.get())) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(
            object.get(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(pointer_); });
    }
}

void EventSystem::Scroll(const Ref<GameObject>& over) {
    if (pointer_.scrollDelta.y == 0.0f) return;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(
        over.get(), [&](IScrollHandler& h) { h.OnScroll(pointer_); });
}

// Runs last in the frame, so a field selected by this frame's press can already receive its keys.
// An inactive, disabled or unfocused field gets none.
void EventSystem::TypeIntoSelection() {
    GameObject* selected = selected_.get();
    if (!selected || !selected->activeInHierarchy()) return;
    auto* field = selected->GetComponent<InputField>();
    if (field && field->isActiveAndEnabled() && field->isFocused()) field->ProcessKeyboard();
}

}  // namespace quill::platform
