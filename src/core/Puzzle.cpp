/*
 * Runs a level's script. InitPuzzle fires the start list and begins listening for typed answers, a
 * matching answer ends the listening and fires its own list, and EndPuzzle fires the end list
 * before asking the game for the next level. Named events go through TriggerEvent, which waits out
 * their delay in a routine. Hiding or destroying the object drops the subscription, and only
 * InitPuzzle takes it up again.
 */
#include "core/Puzzle.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "core/PuzzleManager.h"
#include "phone/AppMessenger.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/ui/Utf8.h"

namespace quill {

using namespace platform;

QUILL_RECORD(PuzzleEvent) {
    type.Field("eventName", &PuzzleEvent::eventName)
        .Field("triggerEvent", &PuzzleEvent::triggerEvent)
        .Field("delay", &PuzzleEvent::delay);
}

QUILL_RECORD(PlayerResponseEvent) {
    type.Field("responseString", &PlayerResponseEvent::responseString)
        .Field("eventOnResponse", &PlayerResponseEvent::eventOnResponse);
}

QUILL_TYPE(Puzzle, Behaviour) {
    type.Field("startPuzzleEvent", &Puzzle::startPuzzleEvent)
        .Field("endPuzzleEvent", &Puzzle::endPuzzleEvent)
        .Field("puzzleEvents", &Puzzle::puzzleEvents)
        .Field("playerResponseEvents", &Puzzle::playerResponseEvents)
        .Method("InitPuzzle", &Puzzle::InitPuzzle)
        .Method("EndPuzzle", &Puzzle::EndPuzzle)
        .Method("TriggerEvent", &Puzzle::TriggerEvent)
        .Method("OnPlayerResponse", &Puzzle::OnPlayerResponse);
}

void Puzzle::InitPuzzle() {
    const int level = GameManager::instance ? GameManager::instance->level : 0;
    const std::string title =
        PuzzleManager::currentPuzzle ? PuzzleManager::currentPuzzle->title : "";
    Log::Info("Starting puzzle {}: {}", level, title);
    startPuzzleEvent.Invoke();
    if (!AppMessenger::instance) return;
    // Once only, should the puzzle be started again.
    AppMessenger::instance->onPlayerResponse.Unsubscribe(this, &Puzzle::OnPlayerResponse);
    AppMessenger::instance->onPlayerResponse.Subscribe(this, &Puzzle::OnPlayerResponse);
}

// Its level container is hidden once the level has passed: its answers no longer count.
void Puzzle::OnDisable() {
    StopListening();
}

void Puzzle::OnDestroy() {
    StopListening();
}

void Puzzle::StopListening() {
    if (AppMessenger::instance)
        AppMessenger::instance->onPlayerResponse.Unsubscribe(this, &Puzzle::OnPlayerResponse);
}

// A puzzle solved while zoomed in ends that interaction too: the next level starts with the
// view back on the player.
void Puzzle::EndPuzzle() {
    if (EventManager::inInteraction) EventManager::Interaction(false);
    // The end list comes before NextLevel, so its callbacks are invoked before the level change is
    // asked for.
    endPuzzleEvent.Invoke();
    if (GameManager::instance) GameManager::instance->NextLevel();
}

// The first entry with exactly this name wins, and a later duplicate is never reached. A name
// without an entry is sent to the object as a message instead.
void Puzzle::TriggerEvent(const std::string& eventName) {
    if (eventName.empty()) return;
    for (const PuzzleEvent& event : puzzleEvents) {
        if (event.eventName != eventName) continue;
        StartRoutine(TriggerEventDelay(event.triggerEvent, event.delay));
        return;
    }
    gameObject()->SendMessage(eventName);
}

// The list is taken by value, so the routine keeps its own copy through the wait, whatever happens
// to puzzleEvents meanwhile.
Routine Puzzle::TriggerEventDelay(CallbackList list, float delay) {
    co_await WaitSeconds(delay);  // stops if the level container is hidden first
    list.Invoke();
}

void Puzzle::OnPlayerResponse(const std::string& input) {
    // Works on a copy, so a callback may change playerResponseEvents without upsetting the loop.
    const auto responses = playerResponseEvents;
    for (const PlayerResponseEvent& response : responses) {
        // There is no break after a match: with entries "yes" and "please", the answer "Yes
        // please" fires both lists.
        if (!Utf8::ContainsIgnoringCase(input, response.responseString)) continue;
        if (AppMessenger::instance) {
            // Listening and input are shut before the list runs, so input that the list reopens is
            // not closed again by this same entry.
            AppMessenger::instance->onPlayerResponse.Unsubscribe(this, &Puzzle::OnPlayerResponse);
            AppMessenger::instance->TogglePlayerInput(false);
        }
        response.eventOnResponse.Invoke();
    }
}

// Only asks, with no callback run and no change to the subscription; without entries the result is
// false.
bool Puzzle::CheckForPlayerResponse(const std::string& input) const {
    return std::any_of(playerResponseEvents.begin(), playerResponseEvents.end(),
                       [&](const PlayerResponseEvent& r) {
                           return Utf8::ContainsIgnoringCase(input, r.responseString);
                       });
}

}  // namespace quill
