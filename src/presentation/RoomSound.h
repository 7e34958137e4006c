// What a room sounds like: the bed of noise under it, the steps of its floor, and the music
// of the act it belongs to. The audio manager holds one per level. Clips are kept as their
// paths and loaded when their room starts, so the scene does not decode every room's bed.
#pragma once

#include <string>
#include <vector>

namespace quill {

struct RoomSound {
    int level = -1;
    std::string ambience;
    std::vector<std::string> footsteps;  // empty keeps the player's own
    std::string music;                   // empty: the act has no music of its own
};

}  // namespace quill
