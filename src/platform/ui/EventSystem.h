// Routes the pointer to the UI each frame: hit test against every canvas, enter and exit,
// press, release and click, drags and the wheel, and keeps the selection (the control the
// player pressed last). One per scene; without one a process-wide default does the work.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

namespace quill::platform {

class GameObject;

class EventSystem : public Behaviour {
public:
    // Pixels a press must move before it counts as a drag.
    int pixelDragThreshold = 10;

    // The scene's enabled event system, else the default one; never null.
    static EventSystem* current();

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old selection, then selects the new one; ignored (and logged) while a
    // selection change is already under way.
    void SetSelectedGameObject(GameObject* selected);
    // True while deselect and select handlers run.
    bool alreadySelecting() const { return selecting_; }

    // The pointer was over a UI graphic at this frame's routing.
    bool IsPointerOverGameObject() const;
    // Every raycast target under `screenPosition`, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPosition) const;
    // The pointer as this system saw it last.
    const PointerEventData& pointer() const { return pointer_; }

    // One frame of routing; the Input stage runs it after the input state is taken.
    void Process();
    // Forgets the pointer's press, drag, hover and the selection.
    void Clear();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(const Ref<GameObject>& over);
    void Drag();
    void Release(const Ref<GameObject>& over);
    void Hover(const Ref<GameObject>& over);
    void Scroll(const Ref<GameObject>& over);
    void TypeIntoSelection();

    PointerEventData pointer_;
    Vector2 lastPosition_;
    bool hasLastPosition_ = false;
    Ref<GameObject> selected_;
    bool selecting_ = false;
};

}  // namespace quill::platform
