// Runs scripted action records after their delays and carries the interaction signal:
// whether the player is zoomed in on an interaction point.
#pragma once

#include "core/TriggerEvent.h"
#include "phone/ChatMessage.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace quill {

class EventManager : public platform::Behaviour {
public:
    static inline platform::Ref<EventManager> instance;
    static inline platform::Signal<bool> OnInteraction;
    static inline platform::Signal<> OnEnterInteraction;
    static inline platform::Signal<> OnExitInteraction;
    static inline bool inInteraction = false;

    void FireEvent(const TriggerEvent& e);
    // Started on the event manager, so it outlives the object that fired it.
    platform::Routine InvokeEvent(TriggerEvent e);
    static void Interaction(bool state);
    // Posts `msg` into the messenger after `delay` seconds of game time; cannot be taken back.
    void SendChatMessageDelay(ChatMessage msg, float delay);

protected:
    void Awake() override;
    void Start() override;

private:
    platform::Routine PostChatMessage(ChatMessage msg, float delay);
};

}  // namespace quill
