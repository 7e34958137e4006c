// A note the calendar shows for one date, written as the date pickers write dates.
#pragma once

#include <string>

namespace quill {

struct CalendarNote {
    std::string date = "01 Jan 2018";
    std::string note = "Note";
};

}  // namespace quill
