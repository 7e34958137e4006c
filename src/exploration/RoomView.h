// A level's room as the player first sees it, for pictures of the rooms (the contact sheet of
// `make screenshots`, the room checks): the game booted at the level, the screens put away, the
// view at the player's eye on the level's "Player Start" and the flashlight on. Game time stands
// still, so that flickering lamps, drifting dust and running water hold one picture.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/render/Light.h"

namespace quill {

class RoomView {
public:
    struct Level {
        int number = 0;
        std::string name;  // the level container's name
    };

    // The levels under Gameplay/Puzzles of `scene` in `content`, in order, read from the files
    // alone (no scene is loaded); empty with the reason in `error` when they cannot be read.
    static std::vector<Level> Levels(const std::filesystem::path& content, const std::string& scene,
                                     std::string* error);

    // Boots `scene` anew at `level` through a save file in the data folder, at render quality
    // `quality` (0 Low, 1 Default); false with the reason when there is no such level.
    static bool Enter(int level, int quality, std::string* error,
                      const std::string& scene = "game.json");

    // Turns the head, and the flashlight with it, to look angles (pitch, yaw, roll), or towards
    // a point, as the player's drag does. Drawn from the next frame.
    static void Look(platform::Vector3 angles);
    static void LookAt(const platform::Vector3& point);

    // The shown level's container and the flashlight; null before Enter succeeded.
    static platform::Transform* Container();
    static platform::Light* Flashlight();
};

}  // namespace quill
