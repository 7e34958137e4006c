/*
 * Keeps a level's move and interaction points and decides which are visible on entry. Awake
 * collects the points, and OnEnable then makes this the current level, hides the collected points
 * and shows the starting ones. Init hands over to the Puzzle on the same object, while
 * PuzzleSolved gives feedback only and does not end the level.
 */
#include "core/PuzzleManager.h"

#include "core/GameManager.h"
#include "core/Puzzle.h"
#include "exploration/InteractionPoint.h"
#include "exploration/MovePoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "presentation/AudioManager.h"
#include "presentation/UIManager.h"

namespace quill {

using namespace platform;

QUILL_TYPE(PuzzleManager, Behaviour) {
    type.Field("title", &PuzzleManager::title)
        .Field("description", &PuzzleManager::description)
        .Field("startingPoints", &PuzzleManager::startingPoints)
        .Field("puzzleSolvedSound", &PuzzleManager::puzzleSolvedSound)
        .Field("movePoints", &PuzzleManager::movePoints)
        .Field("interactionPoints", &PuzzleManager::interactionPoints)
        .Method("Init", &PuzzleManager::Init)
        .Method("HideMovePoints", &PuzzleManager::HideMovePoints)
        .Method("HideInteractionPoints", &PuzzleManager::HideInteractionPoints)
        .Method("PuzzleSolved", &PuzzleManager::PuzzleSolved);
}

// Only the points active in the level at that moment: ones the scene holds back stay out.
void PuzzleManager::Awake() {
    // The assignments replace whatever the scene stored in the two lists.
    const auto moves = GetComponentsInChildren<MovePoint>();
    movePoints.assign(moves.begin(), moves.end());
    const auto interactions = GetComponentsInChildren<InteractionPoint>();
    interactionPoints.assign(interactions.begin(), interactions.end());
}

void PuzzleManager::OnEnable() {
    currentPuzzle = this;
    HideMovePoints();
    HideInteractionPoints();
    // Must follow the hiding: a starting point is usually in the collected lists too and would
    // otherwise be switched off again.
    for (auto& point : startingPoints) {
        if (point) point->gameObject()->SetActive(true);
    }
}

void PuzzleManager::HideMovePoints() {
    for (auto& point : movePoints) {
        if (point) point->gameObject()->SetActive(false);
    }
}

void PuzzleManager::HideInteractionPoints() {
    for (auto& point : interactionPoints) {
        if (point) point->gameObject()->SetActive(false);
    }
}

// Adding a point twice leaves one entry, so a script may reveal it repeatedly; null is ignored.
void PuzzleManager::AddMovePoint(MovePoint* point) {
    if (!point) return;
    for (const auto& known : movePoints) {
        if (known.get() == point) return;
    }
    movePoints.emplace_back(point);
}

void PuzzleManager::Init() {
    // Looked up here and not in Awake, so GetPuzzle gives null until Init has run.
    puzzle = GetComponent<Puzzle>();
    if (!puzzle) {
        Log::Info("{} has no Puzzle; the level cannot start", Scene::PathOf(gameObject()));
        return;
    }
    puzzle->InitPuzzle();
}

void PuzzleManager::PuzzleSolved() {
    if (AudioManager::instance) AudioManager::instance->PlaySound(puzzleSolvedSound);
    if (UIManager::instance) UIManager::instance->FlashOverlay({0.9f, 1.0f, 0.9f, 0.2f}, 0.7f, 1);
    if (GameManager::instance) GameManager::instance->Vibration("Heavy");
}

}  // namespace quill
