/*
 * Plays authored event records after a delay and announces when the player enters or leaves an
 * interaction. Firing a record or posting a delayed chat message only starts a coroutine on this
 * object; the messenger is looked up after the wait, so it is the one present at that moment. The
 * interaction flag and its signals are static and shared by the whole app, which is why they are
 * reset by a restart hook and not only by the component.
 */
#include "core/EventManager.h"

#include "phone/AppMessenger.h"
#include "phone/PhoneOS.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/render/TweenAnimation.h"

namespace quill {

using namespace platform;

QUILL_RECORD(TriggerEvent) {
    type.Field("startDialog", &TriggerEvent::startDialog)
        .Field("dialogID", &TriggerEvent::dialogID)
        .Field("sendChatMessage", &TriggerEvent::sendChatMessage)
        .Field("chatMessageEvent", &TriggerEvent::chatMessageEvent)
        .Field("sendMedia", &TriggerEvent::sendMedia)
        .Field("mediaFileName", &TriggerEvent::mediaFileName)
        .Field("sendMessageEvent", &TriggerEvent::sendMessageEvent)
        .Field("messageTarget", &TriggerEvent::messageTarget)
        .Field("message", &TriggerEvent::message)
        .Field("sendCueEvent", &TriggerEvent::sendCueEvent)
        .Field("cueEvent", &TriggerEvent::cueEvent)
        .Field("invokeDelay", &TriggerEvent::invokeDelay);
}

QUILL_TYPE(EventManager, Behaviour) {
    type.Priority(-800)
        .StaticField("inInteraction", &EventManager::inInteraction)
        .StaticMethod("Interaction", &EventManager::Interaction);
}

namespace {
// The constant exists only so that its initialiser registers the hook once, before any scene runs.
// Without the hook, static signals would keep subscribers from the run that has ended.
[[maybe_unused]] const bool resetOnRestart = [] {
    Engine::AddAppResetHook([] {
        EventManager::inInteraction = false;
        EventManager::OnInteraction.Clear();
        EventManager::OnEnterInteraction.Clear();
        EventManager::OnExitInteraction.Clear();
    });
    return true;
}();

// Looked up by name each time: the messenger is whichever app the phone lists as "Messages".
AppMessenger* Messenger() {
    // A missing phone, a missing app and an app of another type all end as null here, since
    // dynamic_cast passes null through, so one log line covers the three.
    App* app = PhoneOS::instance ? PhoneOS::instance->GetApp("Messages") : nullptr;
    auto* messenger = dynamic_cast<AppMessenger*>(app);
    if (!messenger) Log::Info("EventManager: the phone has no messenger app \"Messages\"");
    return messenger;
}
}  // namespace

void EventManager::Awake() {
    instance = this;
}

void EventManager::Start() {
    inInteraction = false;
}

// The record is copied when fired, so a level object destroyed during the delay is no
// danger; what runs is what was authored.
void EventManager::FireEvent(const TriggerEvent& e) {
    StartRoutine(InvokeEvent(e));
}

Routine EventManager::InvokeEvent(TriggerEvent e) {
    co_await WaitSeconds(e.invokeDelay);
    if (e.sendChatMessage) {
        if (AppMessenger* messenger = Messenger()) messenger->SendChatMessage(e.chatMessageEvent);
    }
    if (e.startDialog) {
        if (AppMessenger* messenger = Messenger()) messenger->LoadDialog(e.dialogID);
    }
    if (e.sendMessageEvent && e.messageTarget) {
        e.messageTarget->SendMessage(e.message);
        // Handling the message may destroy the target, so the reference is tested again before its
        // component is looked up.
        if (e.messageTarget) {
            if (auto* animation = e.messageTarget->GetComponent<TweenAnimation>())
                animation->Restart();
        }
    }
    e.cueEvent.Invoke();
}

void EventManager::SendChatMessageDelay(ChatMessage msg, float delay) {
    StartRoutine(PostChatMessage(std::move(msg), delay));
}

Routine EventManager::PostChatMessage(ChatMessage msg, float delay) {
    co_await WaitSeconds(delay);
    if (AppMessenger* messenger = Messenger()) messenger->SendChatMessage(msg);
}

// The flag changes last: handlers that read inInteraction during Interaction(true) still see the
// value from before the call.
void EventManager::Interaction(bool state) {
    OnInteraction.Invoke(state);
    if (state) {
        OnEnterInteraction.Invoke();
    } else {
        OnExitInteraction.Invoke();
    }
    inInteraction = state;
}

}  // namespace quill
