// A named set of accepted answers, for every level (-1) or for one level only.
#pragma once

#include <string>
#include <vector>

#include "phone/PlayerDialogResponse.h"

namespace quill {

struct PlayerDialogResponseGroup {
    std::string groupName = "Group";  // for the content author; matching ignores it
    int level = -1;
    std::vector<PlayerDialogResponse> responsesSet;
};

}  // namespace quill
