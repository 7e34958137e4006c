#include "exploration/MovePoint.h"

#include "core/EventManager.h"
#include "core/PuzzleManager.h"
#include "exploration/InteractionPoint.h"
#include "exploration/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/tween/TransformTween.h"

namespace quill {

using namespace platform;

QUILL_TYPE(MovePoint, Behaviour) {
    type.Field("moveSpeed", &MovePoint::moveSpeed)
        .Field("scale", &MovePoint::scale)
        .Field("connectedMovePoints", &MovePoint::connectedMovePoints)
        .Field("connectedInteractionPoints", &MovePoint::connectedInteractionPoints)
        .Method("Move", &MovePoint::Move)
        .Method("OnMoveComplete", &MovePoint::OnMoveComplete)
        .Method("UpdateMovePoints", &MovePoint::UpdateMovePoints)
        .Method("UpdateInteractionPoints", &MovePoint::UpdateInteractionPoints);
}

void MovePoint::OnEnable() {
    mouseDown = false;
    transform()->SetLocalScale(Vector3::one * scale);
    TransformTween::Scale(transform(), scale, 0.3f).From(Vector3::zero).SetEase(Ease::OutBack);
}

void MovePoint::OnDestroy() {
    if (Player::instance) Player::instance->onMoved.Unsubscribe(this);
}

void MovePoint::OnMouseDown() {
    mouseDown = true;
}

void MovePoint::OnMouseExit() {
    mouseDown = false;
}

// The release after a press that stayed on the marker: leaving it cleared the press.
void MovePoint::OnMouseUp() {
    if (!mouseDown) return;
    mouseDown = false;
    Move();
}

void MovePoint::Move() {
    // Locked movement refuses the tap before anything is hidden: the markers stay shown.
    if (Player::instance && !Player::instance->canMove) return;
    // Walking away ends a zoomed-in interaction, while the point in use can still hear it.
    if (EventManager::inInteraction) EventManager::Interaction(false);
    gameObject()->SetActive(false);
    if (PuzzleManager::currentPuzzle) {
        PuzzleManager::currentPuzzle->HideMovePoints();
        PuzzleManager::currentPuzzle->HideInteractionPoints();
    }
    if (!Player::instance) return;
    // A move refused because another one runs leaves this point waiting for its end.
    Player::instance->onMoved.Unsubscribe(this, &MovePoint::OnMoveComplete);
    Player::instance->onMoved.Subscribe(this, &MovePoint::OnMoveComplete);
    Player::instance->MoveAt(transform()->position(), moveSpeed);
}

void MovePoint::OnMoveComplete() {
    if (Player::instance) Player::instance->onMoved.Unsubscribe(this, &MovePoint::OnMoveComplete);
    UpdateMovePoints();
    UpdateInteractionPoints();
}

void MovePoint::UpdateMovePoints() {
    for (const auto& point : connectedMovePoints) {
        if (point) point->gameObject()->SetActive(true);
    }
}

void MovePoint::UpdateInteractionPoints() {
    for (const auto& point : connectedInteractionPoints) {
        if (point && !point->triggered) point->gameObject()->SetActive(true);
    }
}

}  // namespace quill
