// A 2D body that its colliders move with. There is no 2D gravity or bounce: a move stops
// where a non-kinematic body would run into another collider (Physics2D::Step), as the
// sliding blocks need.
#pragma once

#include <optional>

#include "platform/engine/Behaviour.h"
#include "platform/math/Vector2.h"

namespace quill::platform {

class Rigidbody2D : public Behaviour {
public:
    bool isKinematic = false;

    // The object's world X and Y.
    Vector2 position() const;
    // Moves at once, keeping the object's Z.
    void SetPosition(Vector2 position);
    // Moves to `position` at the next physics step (the Triggers stage of the next frame),
    // keeping Z; the last call before the step wins, and a disabled body drops its move.
    void MovePosition(Vector2 position);
    // Drops a move not carried out yet, so that the body stays where something else puts it.
    void CancelMove() { pendingMove_.reset(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2D;
    std::optional<Vector2> pendingMove_;
};

}  // namespace quill::platform
