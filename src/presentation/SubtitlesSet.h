// The lines of one recording in playing order, started by its id ("tr01", "tr01-r").
#pragma once

#include <string>
#include <vector>

#include "presentation/Subtitle.h"

namespace quill {

struct SubtitlesSet {
    std::string id = "ID";
    std::string name = "Subtitle Set";  // for the editor only
    std::vector<Subtitle> subtitles;
    // Shown even with subtitles switched off: the recording carries a clue that its voice
    // alone does not make out.
    bool forced = false;
};

}  // namespace quill
