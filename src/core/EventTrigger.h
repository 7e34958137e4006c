// Fires callback lists once: when its object becomes visible, is activated, ends a video or
// is entered by the player's body.
#pragma once

#include <vector>

#include "core/TriggeredEvent.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace quill::platform {
class Renderer;
class VideoPlayer;
}  // namespace quill::platform

namespace quill {

class EventTrigger : public platform::Behaviour {
public:
    std::vector<TriggeredEvent> events;
    bool triggerOnVisible = false;
    bool triggerOnEnable = false;
    bool triggerOnVideoEnd = false;
    bool startDisabled = false;
    bool triggered = false;

    void TriggerEvents();
    platform::Routine InvokeEvent(TriggeredEvent te);
    void OnVideoEnd(platform::VideoPlayer* player);
    void OnTriggerEnter(platform::Collider* other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::Renderer> thisRenderer;
    platform::Ref<platform::VideoPlayer> video;
};

}  // namespace quill
