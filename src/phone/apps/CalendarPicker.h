// One of the calendar's date pickers: steps through its values with its two arrows, shows
// the value in its text, and tells the calendar that the date changed.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/CallbackList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace quill {

class CalendarPicker : public platform::Behaviour {
public:
    std::vector<std::string> values;
    int index = 0;
    platform::Ref<platform::Text> label;
    platform::CallbackList onValueChanged;

    // Both wrap around the ends.
    void Next();
    void Previous();
    std::string value() const;

protected:
    void Awake() override;

private:
    void Step(int by);
};

}  // namespace quill
