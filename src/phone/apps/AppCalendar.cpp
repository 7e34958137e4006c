/*
 * Joins the texts of three pickers into one date string, looks that string up among the level's
 * notes and fades the answer in. RunApp clears the badge and calls SetDate, which rebuilds `date`
 * and goes on to SearchDate, so opening the app searches at once. Dates are compared as plain
 * text, so a note is found only when its date is spelled exactly as the pickers write it.
 */
#include "phone/apps/AppCalendar.h"

#include "phone/PhoneOS.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiTween.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

QUILL_RECORD(CalendarNote) {
    type.Field("date", &CalendarNote::date).Field("note", &CalendarNote::note);
}

QUILL_TYPE(AppCalendar, App) {
    type.Field("day", &AppCalendar::day)
        .Field("month", &AppCalendar::month)
        .Field("year", &AppCalendar::year)
        .Field("resultText", &AppCalendar::resultText)
        .Field("notes", &AppCalendar::notes)
        .Field("date", &AppCalendar::date)
        .Method("SetDate", &AppCalendar::SetDate)
        .Method("SearchDate", &AppCalendar::SearchDate);
}

void AppCalendar::Awake() {
    instance = this;
    const std::string path = Scene::PathOf(gameObject());
    const std::pair<const char*, bool> needed[] = {
        {"day", !day}, {"month", !month}, {"year", !year}, {"resultText", !resultText}};
    for (const auto& [field, missing] : needed) {
        if (missing) Log::Info("{}: no {} text; the calendar leaves it out", path, field);
    }
}

void AppCalendar::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AppCalendar::RunApp() {
    App::RunApp();
    notification = false;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
    SetDate();
}

void AppCalendar::SetDate() {
    const auto shown = [](const Ref<Text>& text) { return text ? text->text : std::string(); };
    // Day "4", month "May" and year "2021" give "4 May 2021". A missing picker counts as empty but
    // keeps its space, so without a month the result is "4  2021", with two spaces.
    date = shown(day) + " " + shown(month) + " " + shown(year);
    SearchDate();
}

std::string AppCalendar::ResultFor(const std::string& date,
                                   const std::vector<CalendarNote>& notes) {
    std::string result = "<color=yellow><b>" + date + "</b></color>\n" +
                         LocalizationManager::Translate("/ui_nothing");
    // The loop runs on after a match, so a later note of the same date replaces an earlier one.
    for (const CalendarNote& entry : notes) {
        if (entry.date != date) continue;
        // Plain notes come back unchanged; keys are looked up.
        result = "<color=green><b>" + date + "</b></color>\n" +
                 LocalizationManager::Translate(entry.note);
    }
    return result;
}

void AppCalendar::SearchDate() {
    Log::Info("Searching at {}", date);
    if (!resultText) return;
    resultText->text = ResultFor(date, notes);
    // A fade left from the last search would go on changing the alpha alongside the new one, so it
    // is ended first.
    TweenManager::Kill(resultText.get());
    resultText->color.a = 1.0f;
    UiTween::Fade(resultText.get(), 1.0f, 1.0f).From(0.0f);
}

}  // namespace quill
