// The calendar: three pickers give a day, a month and a year, and the app shows what the
// level notes for that date, or that nothing is noted.
#pragma once

#include <string>
#include <vector>

#include "phone/App.h"
#include "phone/apps/CalendarNote.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace quill {

class AppCalendar : public App {
public:
    static inline platform::Ref<AppCalendar> instance;

    platform::Ref<platform::Text> day;
    platform::Ref<platform::Text> month;
    platform::Ref<platform::Text> year;
    platform::Ref<platform::Text> resultText;
    std::vector<CalendarNote> notes;
    std::string date;

    void RunApp() override;
    void SetDate();
    void SearchDate();

    // The result for `date` among `notes`: the last note of exactly that date, or the
    // no-note text. A note that is a translation key is shown translated.
    static std::string ResultFor(const std::string& date, const std::vector<CalendarNote>& notes);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace quill
