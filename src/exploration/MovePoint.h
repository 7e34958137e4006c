// A tappable spot the player can walk to; arriving there shows the markers linked to it, so
// a level's move points form a graph.
#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace quill {

class InteractionPoint;

class MovePoint : public platform::Behaviour {
public:
    float moveSpeed = -1.0f;
    float scale = 1.0f;
    std::vector<platform::Ref<MovePoint>> connectedMovePoints;
    std::vector<platform::Ref<InteractionPoint>> connectedInteractionPoints;

    void Move();
    void OnMoveComplete();
    void UpdateMovePoints();
    void UpdateInteractionPoints();

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void OnMouseDown() override;
    void OnMouseExit() override;
    void OnMouseUp() override;

private:
    bool mouseDown = false;
};

}  // namespace quill
