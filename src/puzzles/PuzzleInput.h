// The one gate every puzzle mechanism asks before it takes pointer input: the player is zoomed
// in on an object and the world camera is on (not under the home screen or another app).
#pragma once

namespace quill {

class PuzzleInput {
public:
    static bool Open();
};

}  // namespace quill
