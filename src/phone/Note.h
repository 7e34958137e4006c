// One note the story can hand the player: sent and saved by `name`, kept once per `id`, with
// a puzzle event that fires the first time it is shown.
#pragma once

#include <string>

namespace quill {

struct Note {
    std::string name = "note000";
    std::string id = "note000";
    std::string title = "Title";
    std::string text = "Text";
    std::string eventOnRead;
};

}  // namespace quill
