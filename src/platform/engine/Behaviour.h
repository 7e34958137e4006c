// A component with the lifecycle callbacks and the `enabled` switch; everything scriptable
// derives from it, as do engine components that can be switched off (colliders, renderers).
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/TypeRegistry.h"

namespace quill::platform {

class Collider;

class Behaviour : public Component {
public:
    // Engine events, sent to every behaviour on the object concerned.
    // A renderer on this object started or stopped being seen by a camera.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    // A body entered or left a trigger volume on this object (or this body entered one).
    virtual void OnTriggerEnter(Collider* other) { (void)other; }
    virtual void OnTriggerExit(Collider* other) { (void)other; }
    // The pointer, through the main camera, on a 3D collider of this object: pressed on it,
    // released (anywhere) after pressing it, left it, released on it after pressing it.
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseUpAsButton() {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Calls by method name in scaled game time; the method must be registered.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float interval);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    // Runs the routine at once up to its first wait; it stops when this object is
    // deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls `method` on this object's behaviours (named message).
    void SendMessage(std::string_view method, const MethodArg& arg = {});

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class GameObject;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    int updateSlot_ = -1;
};

}  // namespace quill::platform
