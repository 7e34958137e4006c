/*
 * Lets the player drag queens over a board and solves the puzzle once enough of them have been put
 * on solution tiles. Update turns the mouse button into Grab, Drag and Release; Release snaps the
 * queen to the tile below, notes that tile in occupiedTiles and calls CheckSolution. A solved
 * board tells the current puzzle, sinks its pieces, schedules SuccessEvent and disables itself.
 * Queen i under "Chess" owns entry i of occupiedTiles, so the sibling order must not change during
 * play.
 */
#include "puzzles/Chessboard.h"

#include <algorithm>

#include "core/PuzzleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/tween/TransformTween.h"
#include "puzzles/PuzzleInput.h"

namespace quill {

using namespace platform;

QUILL_TYPE(Chessboard, Behaviour) {
    type.Field("dragPawn", &Chessboard::dragPawn)
        .Field("raycastLayers", &Chessboard::raycastLayers)
        .Field("dragPawnSound", &Chessboard::dragPawnSound)
        .Field("placePawnSound", &Chessboard::placePawnSound)
        .Field("correctTiles", &Chessboard::correctTiles)
        .Field("occupiedTiles", &Chessboard::occupiedTiles)
        .Field("successEvent", &Chessboard::successEvent)
        .Field("success", &Chessboard::success)
        .Field("thisAudio", &Chessboard::thisAudio)
        .Method("CheckSolution", &Chessboard::CheckSolution)
        .Method("SuccessEvent", &Chessboard::SuccessEvent)
        .Method("DropHold", &Chessboard::DropHold);
}

namespace {
constexpr float kRayLength = 10.0f;
constexpr float kProbeLength = 1.0f;
constexpr float kSpeed = 10.0f;
const Vector3 kLift{0.0f, 0.03f, 0.0f};
const Vector3 kSink{0.0f, -0.025f, 0.0f};
constexpr float kSinkSeconds = 1.5f;
constexpr float kSinkStagger = 0.2f;
constexpr float kSuccessDelay = 2.0f;
}  // namespace

void Chessboard::Start() {
    thisAudio = GetComponent<AudioSource>();
    chess = transform()->Find("Chess");
    const std::string path = Scene::PathOf(gameObject());
    if (!chess) {
        Log::Info("{}: no child \"Chess\" holding the queens; the board stays inert", path);
        return;
    }
    if (static_cast<int>(occupiedTiles.size()) < chess->childCount())
        Log::Info("{}: occupiedTiles has {} entries for {} queens; the others are not counted",
                  path, occupiedTiles.size(), chess->childCount());
}

void Chessboard::OnDisable() {
    DropHold();
}

void Chessboard::Update() {
    if (!chess) return;
    if (success || !PuzzleInput::Open()) {
        // Closing the gate in mid-drag ends the hold here, since the button's release will not be
        // seen below.
        DropHold();
        return;
    }
    if (Input::GetMouseButtonDown(0)) Grab();
    if (dragPawn && Input::GetMouseButton(0)) Drag();
    if (Input::GetMouseButtonUp(0)) Release();
}

void Chessboard::Grab() {
    RaycastHit hit;
    if (!SurfaceDrag::PointerHit(kRayLength, raycastLayers, QueryTriggerInteraction::Ignore, hit))
        return;
    if (!SurfaceDrag::NameContains(hit, "Queen")) return;
    dragPawn = hit.transform();
    hold.Hold(dragPawn.get());
    Play(dragPawnSound);
}

void Chessboard::Drag() {
    RaycastHit hit;
    if (!SurfaceDrag::PointerHit(kRayLength, raycastLayers, QueryTriggerInteraction::Ignore, hit))
        return;
    if (!SurfaceDrag::NameContains(hit, "Chess")) return;
    SurfaceDrag::Follow(dragPawn.get(), hit.point + kLift, kSpeed);
}

void Chessboard::Release() {
    if (!dragPawn) {
        hold.Release();
        return;
    }
    // Kept in a local because dragPawn is cleared before the probe; the early returns below then
    // leave nothing held.
    Transform* queen = dragPawn.get();
    hold.Release();
    dragPawn = nullptr;
    RaycastHit hit;
    // A queen let go away from a tile stays where it is and its entry is left alone, which is why
    // occupiedTiles means the last tile and not the present one.
    if (!SurfaceDrag::ProbeBelow(queen, kProbeLength, raycastLayers, hit)) return;
    if (!SurfaceDrag::NameContains(hit, "Tile")) return;
    Transform* tile = hit.transform();
    queen->SetPosition(tile->position() + kLift);
    // A queen outside "Chess", or past the end of the list, is placed but not counted.
    const int index = queen->parent() == chess.get() ? queen->GetSiblingIndex() : -1;
    if (index >= 0 && index < static_cast<int>(occupiedTiles.size())) occupiedTiles[index] = tile;
    Play(placePawnSound);
    CheckSolution();
}

void Chessboard::DropHold() {
    hold.Release();
    dragPawn = nullptr;
}

// Counts queen entries, not tiles: two queens on one solution tile count twice.
void Chessboard::CheckSolution() {
    if (success) return;
    int count = 0;
    for (const auto& tile : occupiedTiles) {
        // An empty entry must not count, and without this test it would match an empty slot in
        // correctTiles.
        if (!tile) continue;
        if (std::find(correctTiles.begin(), correctTiles.end(), tile) != correctTiles.end())
            ++count;
    }
    if (count < kQueensToSolve) return;
    // Set first, so that the later steps and any repeated call find the puzzle already solved and
    // cannot report it twice.
    success = true;
    DropHold();
    SinkPieces();
    if (PuzzleManager::currentPuzzle) PuzzleManager::currentPuzzle->PuzzleSolved();
    // The string must match the method name registered in the type block above.
    Invoke("SuccessEvent", kSuccessDelay);
    SetEnabled(false);
}

void Chessboard::SinkPieces() {
    for (size_t i = 0; i < occupiedTiles.size(); ++i) {
        // Pieces start 0.2 seconds apart: index 2 starts at 0.4 and ends at 1.9, just before the
        // success event at 2.0, while index 3 would end at 2.1.
        const float delay = kSinkStagger * static_cast<float>(i);
        if (Transform* tile = occupiedTiles[i].get()) {
            TransformTween::Move(tile, kSink, kSinkSeconds)
                .SetRelative()
                .SetEase(Ease::InOutSine)
                .SetDelay(delay);
        }
        // Queen i sinks along with entry i; it moves even when no tile was recorded for it.
        if (chess && static_cast<int>(i) < chess->childCount()) {
            TransformTween::Move(chess->GetChild(static_cast<int>(i)), kSink, kSinkSeconds)
                .SetRelative()
                .SetEase(Ease::InOutSine)
                .SetDelay(delay);
        }
    }
}

void Chessboard::SuccessEvent() {
    successEvent.Invoke();
}

void Chessboard::Play(const AudioClip& clip) {
    if (thisAudio && clip) thisAudio->PlayOneShot(clip);
}

}  // namespace quill
