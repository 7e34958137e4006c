/*
 * Turns the enabled switch into lifecycle callbacks, and hands timers, routines and messages on to
 * the schedulers and the GameObject. Timers and routines are filed under this behaviour's pointer,
 * which is how the cancel and stop-all calls find them.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scheduler.h"

namespace quill::platform {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* object = gameObject();
    // On an inactive object, or one outside a scene, only the flag changes and no callback runs
    // from here.
    if (!object || !object->activeInHierarchy() || !object->scene()) return;
    Scene* scene = object->scene();
    if (enabled) {
        if (!awoken_) {
            // Set before the call, so that toggling the switch inside Awake can't run Awake a
            // second time.
            awoken_ = true;
            Awake();
        }
        // Awake may have switched this behaviour off, deactivated the object or already enabled it
        // through a nested call, so all three are checked again.
        if (enabled_ && !enabledState_ && object->activeInHierarchy()) scene->EnableBehaviour(this);
    } else if (enabledState_) {
        scene->DisableBehaviour(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::Invoke(const std::string& method, float delay) {
    Scheduler::Invoke(this, method, delay);
}

void Behaviour::InvokeRepeating(const std::string& method, float delay, float interval) {
    Scheduler::Invoke(this, method, delay, interval > 0.0f ? interval : -1.0f);
}

void Behaviour::CancelInvoke() {
    Scheduler::Cancel(this);
}
void Behaviour::CancelInvoke(const std::string& method) {
    Scheduler::Cancel(this, method);
}
bool Behaviour::IsInvoking() const {
    return Scheduler::IsInvoking(this);
}
bool Behaviour::IsInvoking(const std::string& method) const {
    return Scheduler::IsInvoking(this, method);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return RoutineScheduler::Start(this, std::move(routine));
}
void Behaviour::StopRoutine(RoutineHandle handle) {
    RoutineScheduler::Stop(handle);
}
void Behaviour::StopAllRoutines() {
    RoutineScheduler::StopAll(this);
}

void Behaviour::SendMessage(std::string_view method, const MethodArg& arg) {
    if (gameObject()) gameObject()->SendMessage(method, arg);
}

}  // namespace quill::platform
