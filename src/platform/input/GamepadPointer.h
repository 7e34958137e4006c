// Where the pad points, shown as a reticle while the pad is in use: the centre of the screen
// while the game turns the view with the left stick, else a cursor the stick moves. A taps
// there through the pointer, exactly as a mouse click at that place would, so every target a
// click reaches (UI, markers, interaction points) works; A held while the cursor moves drags.
#pragma once

#include "platform/math/Vector2.h"

namespace quill::platform {

class GamepadPointer {
public:
    // Screen heights a fully tilted stick moves the cursor in a second.
    static constexpr float kCursorSpeed = 0.9f;

    // Pixels, origin bottom-left.
    static Vector2 position();
    // The reticle is shown: a pad is in use and no text field takes the pad's typing.
    static bool visible();
    // The game turned the view with the left stick this frame: the reticle stays centred.
    // Claimed again each frame; a frame without a claim frees the cursor.
    static void StickLooks();

    // Input stage: the pad's A and the cursor for the next frame's pointer.
    static void Update();
    static void Reset();
};

}  // namespace quill::platform
