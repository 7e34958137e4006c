// One battery of the charger: the alphabet of each of its letter wheels, in wheel order.
#pragma once

#include <string>
#include <vector>

namespace quill {

struct lettersRow {
    // Entry i: the characters wheel i shows in turn (a space is a character like any other).
    std::vector<std::string> letters;
    // Not read by the charger.
    int letterIndex = 0;
};

}  // namespace quill
