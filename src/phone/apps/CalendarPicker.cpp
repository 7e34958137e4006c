/*
 * Steps an index through a list of strings, keeping the label in line with it and telling
 * listeners after each step. Awake puts a starting index that is out of range back to 0, and Next
 * and Previous both go through Step.
 */
#include "phone/apps/CalendarPicker.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"

namespace quill {

using namespace platform;

QUILL_TYPE(CalendarPicker, Behaviour) {
    type.Field("values", &CalendarPicker::values)
        .Field("index", &CalendarPicker::index)
        .Field("label", &CalendarPicker::label)
        .Field("onValueChanged", &CalendarPicker::onValueChanged)
        .Method("Next", &CalendarPicker::Next)
        .Method("Previous", &CalendarPicker::Previous);
}

// The label shows the starting value before the calendar first reads it.
void CalendarPicker::Awake() {
    const std::string path = Scene::PathOf(gameObject());
    if (!label) Log::Info("{}: no label text; the picker shows nothing", path);
    if (values.empty()) Log::Info("{}: no values to pick", path);
    const int count = static_cast<int>(values.size());
    if (index < 0 || index >= count) index = 0;
    if (label) label->text = value();
}

std::string CalendarPicker::value() const {
    if (index < 0 || index >= static_cast<int>(values.size())) return "";
    return values[static_cast<std::size_t>(index)];
}

void CalendarPicker::Step(int by) {
    const int count = static_cast<int>(values.size());
    if (count == 0) return;
    // The remainder of a negative number is negative in C++, hence the added count: from 0 back by
    // one in 12 values, -1 becomes 11.
    index = ((index + by) % count + count) % count;
    // Index and label are both updated before listeners run, so they read the new value.
    if (label) label->text = value();
    onValueChanged.Invoke();
}

void CalendarPicker::Next() {
    Step(1);
}

void CalendarPicker::Previous() {
    Step(-1);
}

}  // namespace quill
