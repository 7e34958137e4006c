/*
 * Picks dates in the calendar app and checks the rich text it answers with, along with its log and
 * its fade. The fixture loads a small scene; Pick writes day, month and year into the picker texts
 * and runs the search, and Result reads the answer back from resultText.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTestSupport.h"
#include "phone/PhoneOS.h"
#include "phone/apps/AppCalendar.h"
#include "platform/ui/Text.h"

namespace quill::testing {
namespace {

using namespace platform;

// Among the notes are one date entered twice, one key that the translation table lacks and one
// that it holds. The localization manager is needed because notes starting with a slash are looked
// up in its table.
const char* kCalendarScene = R"(
    { "name": "LocalizationManager", "components": [ { "type": "LocalizationManager",
        "localizationFile": "translations.csv", "translationData": [ { "lang": "EN" }, { "lang": "DE" } ] } ] },
    { "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Calendar", "rect": {}, "components": [
          { "type": "AppCalendar", "appName": "Calendar", "notification": true,
            "day": { "ref": "day", "component": "Text" }, "month": { "ref": "month", "component": "Text" },
            "year": { "ref": "year", "component": "Text" }, "resultText": { "ref": "result", "component": "Text" },
            "notes": [ { "date": "01 Jan 2018", "note": "New year" },
                       { "date": "05 Mar 1987", "note": "first" },
                       { "date": "05 Mar 1987", "note": "second" },
                       { "date": "12 Oct 2001", "note": "/no_such_key" },
                       { "date": "14 Mar 1991", "note": "/cal_dayroom" } ] } ],
        "children": [
          { "name": "day", "rect": {}, "components": [ { "type": "Text", "text": "01" } ] },
          { "name": "month", "rect": {}, "components": [ { "type": "Text", "text": "Jan" } ] },
          { "name": "year", "rect": {}, "components": [ { "type": "Text", "text": "2018" } ] },
          { "name": "result", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] })";

class CalendarTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load(kCalendarScene);
        Frames(1);
        calendar = AppCalendar::instance.get();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null calendar.
        ASSERT_NE(calendar, nullptr);
    }
    // SetDate reads the three texts, so they must be filled first.
    void Pick(const std::string& day, const std::string& month, const std::string& year) {
        calendar->day->text = day;
        calendar->month->text = month;
        calendar->year->text = year;
        calendar->SetDate();
    }
    std::string Result() const { return calendar->resultText->text; }
    AppCalendar* calendar = nullptr;
};

// The three parts are joined with single spaces and matched as text, so "1 Jan 2018" misses the
// note of "01 Jan 2018", and so does a lower-case month. Of two notes on one date the later in the
// list is shown. A key without a translation still counts as a hit: green heading, nothing under
// it.
TEST_F(CalendarTest, PickersFindTheNoteOfExactlyThatDate) {
    struct Case {
        const char *day, *month, *year, *shown;
    };
    // A note that is a key is translated, a missing key to nothing; plain notes stay.
    const Case cases[] = {
        {"01", "Jan", "2018", "<color=green><b>01 Jan 2018</b></color>\nNew year"},
        {"1", "Jan", "2018", "<color=yellow><b>1 Jan 2018</b></color>\nNothing on that day."},
        {"01", "jan", "2018", "<color=yellow><b>01 jan 2018</b></color>\nNothing on that day."},
        {"05", "Mar", "1987", "<color=green><b>05 Mar 1987</b></color>\nsecond"},
        {"12", "Oct", "2001", "<color=green><b>12 Oct 2001</b></color>\n"},
        {"14", "Mar", "1991",
         "<color=green><b>14 Mar 1991</b></color>\nChess with L. She wants her queens on b2, e5 "
         "and g3. Letters are the columns, numbers the rows."},
        {"02", "Jan", "2018", "<color=yellow><b>02 Jan 2018</b></color>\nNothing on that day."},
    };
    for (const Case& c : cases) {
        Pick(c.day, c.month, c.year);
        EXPECT_EQ(Result(), c.shown) << c.day << " " << c.month << " " << c.year;
        EXPECT_EQ(calendar->date, std::string(c.day) + " " + c.month + " " + c.year);
    }
    EXPECT_TRUE(Logged("Searching at 05 Mar 1987"));
}

TEST_F(CalendarTest, OpeningSearchesTheShownDateAndFadesTheResultIn) {
    calendar->RunApp();
    EXPECT_FALSE(calendar->notification);
    EXPECT_EQ(Result(), "<color=green><b>01 Jan 2018</b></color>\nNew year");
    // At ten frames a second the fade is still running after 0.3 s and complete by 1.2 s.
    Frames(3);
    EXPECT_LT(calendar->resultText->color.a, 1.0f);
    Frames(9);
    EXPECT_FLOAT_EQ(calendar->resultText->color.a, 1.0f);
}

TEST_F(CalendarTest, MissingTextsAreLoggedAndSkipped) {
    Load(
        R"({ "name": "Bare", "components": [ { "type": "AppCalendar", "appName": "Calendar" } ] })");
    Frames(1);
    // After the second Load the test goes through instance, as the fixture's pointer was taken
    // from the first scene. Three empty parts with two separators give a date of two spaces.
    AppCalendar::instance->SetDate();
    EXPECT_EQ(AppCalendar::instance->date, "  ");
    EXPECT_TRUE(Logged("/Bare: no resultText text"));
}

}  // namespace
}  // namespace quill::testing
