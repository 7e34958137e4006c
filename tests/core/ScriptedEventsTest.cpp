/*
 * Fires scripted events through the manager, by hand, from a button, by activation, by collision
 * and by visibility, and checks what reaches a Listener and when. The recorded calls are the
 * evidence: Say records its argument, Hear and Cue the frame they ran in. Triggers hold their own
 * state, so several tests fire, wait and fire again to see whether one is armed, spent or
 * cancelled. Each frame is 0.1 s before time scaling.
 */
#include "CoreTestSupport.h"
#include "core/EventManager.h"
#include "core/EventTrigger.h"
#include "platform/engine/Engine.h"
#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"

namespace quill::testing {

using namespace platform;

namespace {
// Ends with a comma, so a test has to append at least one more object.
const char* kManagers = R"({ "name": "EventManager", "components": [ { "type": "EventManager" } ] },
    { "name": "Target", "components": [ { "type": "Listener" } ] },)";
}

using ScriptedEvents = GameTest;

// Nothing may run inside FireEvent, so callers can finish their own work first. Message and cue
// list then both arrive in the next frame, the message first.
TEST_F(ScriptedEvents, ARecordSendsItsMessageThenRunsItsCueListNeverInsideTheFiringCall) {
    Load(std::string(kManagers) + R"({ "name": "Cue", "components": [ { "type": "Listener" } ] })");
    Frames(1);
    TriggerEvent e;
    e.sendMessageEvent = true;
    e.messageTarget = Find("/Target");
    e.message = "Hear";
    e.sendCueEvent = false;  // the cue list runs anyway
    e.cueEvent.bindings.push_back({Ref<GameObject>(Find("/Cue")), "Listener", "Cue", {}, false});
    // Taken before firing, so the expected frame is this number plus one.
    const int fired = Time::frameCount();
    EventManager::instance->FireEvent(e);
    EXPECT_TRUE(Heard().empty());
    Frames(1);
    const std::string frame = std::to_string(fired + 1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.Hear@" + frame, "Cue.Cue@" + frame}));
}

// At half speed a 0.1 s frame counts as 0.05 s, so the 1 s delay has reached 0.95 s after 19
// frames and runs out with the twentieth.
TEST_F(ScriptedEvents, DelaysRunInScaledTimeAndOutliveTheObjectThatFired) {
    Load(kManagers + std::string(R"({ "name": "Point" })"));
    TriggerEvent e;
    e.invokeDelay = 1.0f;
    e.cueEvent.bindings.push_back(
        {Ref<GameObject>(Find("/Target")), "Listener", "Hear", {}, false});
    EventManager::instance->FireEvent(e);
    // The record refers only to Target, so removing Point must not cancel the pending cue.
    Destroy(Find("/Point"));
    Time::SetTimeScale(0.5f);
    Frames(19);
    EXPECT_TRUE(Heard().empty());
    Frames(1);
    EXPECT_EQ(Heard().size(), 1u);
}

// OnInteraction is raised before inInteraction changes, so subscribers can compare old and new
// state; the enter or exit event follows. A second true is not filtered out: it reports "on/was
// in" and raises enter again.
TEST_F(ScriptedEvents, InteractionSubscribersSeeTheOldStateAndEveryCallAgain) {
    Load(kManagers + std::string(R"({ "name": "Watcher" })"));
    std::vector<std::string> seen;
    GameObject* watcher = Find("/Watcher");
    // The events are static and the watcher is the owner of the subscription, which is what ends
    // it when the watcher goes.
    EventManager::OnInteraction.Subscribe(watcher, [&](bool state) {
        seen.push_back(std::string(state ? "on" : "off") +
                       (EventManager::inInteraction ? "/was in" : "/was out"));
    });
    EventManager::OnEnterInteraction.Subscribe(watcher, [&] { seen.push_back("enter"); });
    EventManager::OnExitInteraction.Subscribe(watcher, [&] { seen.push_back("exit"); });
    EventManager::Interaction(true);
    EventManager::Interaction(true);
    EventManager::Interaction(false);
    EXPECT_EQ(seen, (std::vector<std::string>{"on/was out", "enter", "on/was in", "enter",
                                              "off/was in", "exit"}));
    EXPECT_FALSE(EventManager::inInteraction);
    // Destroyed at once, because the next call comes without a frame in between.
    Engine::scene()->DestroyImmediate(watcher);
    EventManager::Interaction(true);
    EXPECT_EQ(seen.size(), 6u) << "a destroyed subscriber is not called";
}

// Such a trigger switches itself off at the start without firing. The first activation from
// outside then fires it, and each list counts its own delay from that moment: the one at 0.5 s
// runs before the one at 2 s although it is listed second.
TEST_F(ScriptedEvents, ATriggerThatStartsDisabledFiresOnceOnItsFirstActivation) {
    Load(std::string(kManagers) + R"({ "name": "Trigger", "components": [ { "type": "EventTrigger",
        "triggerOnEnable": true, "startDisabled": true,
        "events": [ { "triggerDelay": 2, "eventTrigger": [ { "target": { "ref": "/Target" }, "component": "Listener", "method": "Say", "arg": "late" } ] },
                    { "triggerDelay": 0.5, "eventTrigger": [ { "target": { "ref": "/Target" }, "component": "Listener", "method": "Say", "arg": "early" } ] } ] } ] })");
    GameObject* trigger = Find("/Trigger");
    Frames(5);
    EXPECT_FALSE(trigger->activeSelf());
    EXPECT_TRUE(Heard().empty());
    trigger->SetActive(true);
    Frames(25);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.early", "Target.late"}));
    // Going off and on again must not fire it a second time.
    trigger->SetActive(false);
    trigger->SetActive(true);
    Frames(25);
    EXPECT_EQ(Heard().size(), 2u);
}

// A click reaches the trigger even though its object is inactive. It must not be used up then,
// since its lists could not run: it logs, stays untriggered and fires on the next click once
// active.
TEST_F(ScriptedEvents, ATriggerFiredWhileInactiveStaysArmed) {
    Load(std::string(kManagers) +
         R"({ "name": "Trigger", "active": false, "components": [ { "type": "EventTrigger",
        "events": [ { "triggerDelay": 0.5, "eventTrigger": [ { "target": { "ref": "/Target" }, "component": "Listener", "method": "Say", "arg": "ran" } ] } ] } ] },
      { "name": "Switch", "components": [ { "type": "Button", "onClick": [
        { "target": { "ref": "/Trigger" }, "component": "EventTrigger", "method": "TriggerEvents" } ] } ] })");
    Frames(1);
    Button* wiring = Find("/Switch")->GetComponent<Button>();
    wiring->onClick.Invoke();
    Frames(10);
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(Find("/Trigger")->GetComponent<EventTrigger>()->triggered);
    EXPECT_TRUE(Logged("/Trigger: fired while inactive; it stays armed"));
    Find("/Trigger")->SetActive(true);
    wiring->onClick.Invoke();
    Frames(10);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.ran"}));
    // By now the trigger is spent, so this click adds nothing.
    wiring->onClick.Invoke();
    Frames(10);
    EXPECT_EQ(Heard().size(), 1u) << "once only";
}

// The list is due at 3 s and the object goes inactive at 1 s. Another 4 s pass without a call, so
// the list was dropped and not just postponed. The trigger still counts as triggered.
TEST_F(ScriptedEvents, DeactivatingTheTriggerCancelsItsPendingLists) {
    Load(std::string(kManagers) +
         R"({ "name": "Trigger", "components": [ { "type": "EventTrigger", "triggerOnEnable": true,
        "events": [ { "triggerDelay": 3, "eventTrigger": [ { "target": { "ref": "/Target" }, "component": "Listener", "method": "Hear" } ] } ] } ] })");
    Frames(10);
    Find("/Trigger")->SetActive(false);
    Frames(40);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(Find("/Trigger")->GetComponent<EventTrigger>()->triggered);
}

// The volume spans z from 4 to 6 and both bodies begin outside it. The rat on layer 0 goes in
// first and must neither fire the trigger nor use it up; the player on layer 8 then fires it once.
TEST_F(ScriptedEvents, OnlyTheBodyOnThePlayersLayerSetsOffAVolume) {
    Load(std::string(kManagers) + R"(
        { "name": "Volume", "transform": { "position": [0, 0, 5] },
          "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] },
                          { "type": "EventTrigger", "events": [ { "eventTrigger": [ { "target": { "ref": "/Target" }, "component": "Listener", "method": "Hear" } ] } ] } ] },
        { "name": "Rat", "layer": 0, "components": [ { "type": "SphereCollider", "radius": 0.2 }, { "type": "Rigidbody", "isKinematic": true } ] },
        { "name": "Player", "layer": 8, "components": [ { "type": "SphereCollider", "radius": 0.2 }, { "type": "Rigidbody", "isKinematic": true } ] })");
    // Lets the bodies settle outside the volume so that the later moves count as entering.
    Frames(2);
    Find("/Rat")->transform()->SetPosition({0, 0, 5});
    Frames(5);
    EXPECT_TRUE(Heard().empty());
    Find("/Player")->transform()->SetPosition({0, 0, 5});
    Frames(5);
    EXPECT_EQ(Heard().size(), 1u);
}

// A disabled renderer could never be seen, so a trigger that waits for visibility keeps its
// renderer on and turns the colour fully transparent. Hidden does not wait for that, so its
// renderer is simply disabled.
TEST_F(ScriptedEvents, AVisibilityTriggerHidesItsLookButFiresWhenSeen) {
    Load(std::string(kManagers) + R"(
        { "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
        { "name": "Sign", "transform": { "position": [0, 0, -5] },
          "components": [ { "type": "MeshRenderer", "mesh": "cube", "material": { "color": [1, 1, 1, 1] } },
                          { "type": "EventTrigger", "triggerOnVisible": true,
                            "events": [ { "eventTrigger": [ { "target": { "ref": "/Target" }, "component": "Listener", "method": "Hear" } ] } ] } ] },
        { "name": "Hidden", "components": [ { "type": "MeshRenderer", "mesh": "cube" }, { "type": "EventTrigger" } ] })");
    Frames(3);
    EXPECT_TRUE(Heard().empty()) << "behind the camera";
    auto* renderer = Find("/Sign")->GetComponent<Renderer>();
    EXPECT_EQ(renderer->material()->GetColor("_Color"), Color(0, 0, 0, 0));
    EXPECT_FALSE(Find("/Hidden")->GetComponent<Renderer>()->enabled());
    // Moves the sign from behind the camera to in front of it.
    Find("/Sign")->transform()->SetPosition({0, 0, 5});
    Frames(3);
    EXPECT_EQ(Heard().size(), 1u);
}

}  // namespace quill::testing
