// Queens dragged across a chessboard: three of them on the marked tiles solve it. The one
// surface puzzle that reports itself solved to the level.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "puzzles/SurfaceDrag.h"

namespace quill {

class Chessboard : public platform::Behaviour {
public:
    // How many queens must stand on solution tiles.
    static constexpr int kQueensToSolve = 3;

    platform::Ref<platform::Transform> dragPawn;
    int raycastLayers = platform::Physics::DefaultRaycastLayers;
    platform::AudioClip dragPawnSound;
    platform::AudioClip placePawnSound;
    std::vector<platform::Ref<platform::Transform>> correctTiles;
    // Entry i: the tile queen i last stood on.
    std::vector<platform::Ref<platform::Transform>> occupiedTiles;
    platform::CallbackList successEvent;
    bool success = false;
    platform::Ref<platform::AudioSource> thisAudio;

    void CheckSolution();
    void SuccessEvent();
    // Lets go of a held queen without placing it: collider back, no tile recorded.
    void DropHold();

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    void Grab();
    void Drag();
    void Release();
    void SinkPieces();
    void Play(const platform::AudioClip& clip);

    platform::Ref<platform::Transform> chess;
    SurfaceDrag hold;
};

}  // namespace quill
