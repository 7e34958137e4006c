// One scripted action set authored on a scene object: after a delay, post a chat message,
// start a dialog, send a named message to an object, run a callback list.
#pragma once

#include <string>

#include "phone/ChatMessage.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace quill {

struct TriggerEvent {
    bool startDialog = false;
    std::string dialogID;
    bool sendChatMessage = false;
    ChatMessage chatMessageEvent;  // its userID picks the conversation
    bool sendMedia = false;  // carried for the level designer; media travel by their own paths
    std::string mediaFileName;
    bool sendMessageEvent = false;
    platform::Ref<platform::GameObject> messageTarget;
    std::string message;
    bool sendCueEvent = false;  // the cue list runs whether or not this is set
    platform::CallbackList cueEvent;
    float invokeDelay = 0.0f;
};

}  // namespace quill
