/*
 * Runs a list of callbacks once, each after its own delay. Activation, visibility, contact with
 * the player's layer and the end of a video are separate ways in, and they all lead to
 * TriggerEvents. The triggered flag is the shared latch that stops a second run, and it can be
 * authored as already set. Start looks up the renderer and video player that the later checks
 * depend on.
 */
#include "core/EventTrigger.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/Renderer.h"
#include "platform/video/VideoPlayer.h"

namespace quill {

using namespace platform;

QUILL_RECORD(TriggeredEvent) {
    type.Field("description", &TriggeredEvent::description)
        .Field("eventTarget", &TriggeredEvent::eventTarget)
        .Field("eventTrigger", &TriggeredEvent::eventTrigger)
        .Field("triggerDelay", &TriggeredEvent::triggerDelay);
}

QUILL_TYPE(EventTrigger, Behaviour) {
    type.Field("events", &EventTrigger::events)
        .Field("triggerOnVisible", &EventTrigger::triggerOnVisible)
        .Field("triggerOnEnable", &EventTrigger::triggerOnEnable)
        .Field("triggerOnVideoEnd", &EventTrigger::triggerOnVideoEnd)
        .Field("startDisabled", &EventTrigger::startDisabled)
        .Field("triggered", &EventTrigger::triggered)
        .Method("TriggerEvents", &EventTrigger::TriggerEvents);
}

void EventTrigger::Awake() {
    if (startDisabled) gameObject()->SetActive(false);
}

void EventTrigger::OnEnable() {
    if (triggerOnEnable && !triggered) TriggerEvents();
}

void EventTrigger::Start() {
    thisRenderer = GetComponent<Renderer>();
    if (thisRenderer) {
        // Stays in the camera's view so that visibility can be seen, but shows nothing.
        if (triggerOnVisible) {
            if (Material* material = thisRenderer->material())
                material->SetColor("_Color", Color(0, 0, 0, 0));
        } else {
            // Visibility does not matter for this trigger, so the renderer can be switched off
            // outright instead of being made transparent.
            thisRenderer->SetEnabled(false);
        }
    }
    if (triggerOnVideoEnd) {
        video = GetComponent<VideoPlayer>();
        if (video) video->loopPointReached.Subscribe(this, &EventTrigger::OnVideoEnd);
    }
}

void EventTrigger::Update() {
    // Polled each frame until the latch is set; without a renderer this way of firing does
    // nothing.
    if (triggerOnVisible && !triggered && thisRenderer && thisRenderer->isVisible())
        TriggerEvents();
}

void EventTrigger::OnTriggerEnter(Collider* other) {
    if (triggered || !other || other->gameObject()->layer != LayerMask::kPlayerLayer) return;
    TriggerEvents();
}

void EventTrigger::OnVideoEnd(VideoPlayer* player) {
    // A looping video reaches its loop point repeatedly, so the subscription is dropped at the
    // first one.
    if (player) player->loopPointReached.Unsubscribe(this);
    TriggerEvents();
}

// Its routines belong to its own object, which cannot run them while it is inactive: fired
// then, the trigger stays armed rather than marking itself done without running.
void EventTrigger::TriggerEvents() {
    if (triggered) return;
    if (!gameObject()->activeInHierarchy()) {
        Log::Info("{}: fired while inactive; it stays armed", Scene::PathOf(gameObject()));
        return;
    }
    // Each entry gets its own coroutine, so delays run side by side: entries with delays 1 and 3
    // fire 1 and 3 seconds after the trigger, not 1 and 4.
    for (const TriggeredEvent& te : events) StartRoutine(InvokeEvent(te));
    triggered = true;
}

Routine EventTrigger::InvokeEvent(TriggeredEvent te) {
    co_await WaitSeconds(te.triggerDelay);  // cancelled when this object is deactivated
    te.eventTrigger.Invoke();
}

}  // namespace quill
