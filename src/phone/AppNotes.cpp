/*
 * Keeps the list of notes the player has received and redraws it as cards on each run of the app.
 * SendNote looks a name up in notesData and puts a copy at the front of activeNotes; RunApp draws
 * that list, fires the events still held by its notes and clears the notification flag.
 * GetNotesList and RestoreNotes are the two halves of saving: names go out, and copies rebuilt
 * from notesData come back. Awake must therefore fill notesData before it restores anything.
 */
#include "phone/AppNotes.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/PuzzleManager.h"
#include "phone/PhoneOS.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/ui/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/LocalizationManager.h"

namespace quill {

using namespace platform;

QUILL_TYPE(AppNotes, App) {
    type.Field("notesData", &AppNotes::notesData)
        .Field("notesContainer", &AppNotes::notesContainer)
        .Field("notePrefab", &AppNotes::notePrefab)
        .Field("activeNotes", &AppNotes::activeNotes)
        .Field("noteSound", &AppNotes::noteSound)
        .Method("SendNote", &AppNotes::SendNote);
}

void AppNotes::Awake() {
    instance = this;
    // Data already set on the component wins; the asset file is read only when there is none.
    if (notesData.IsEmpty()) notesData = NotesAppData::Load(std::string(NotesAppData::assetFile));
    const std::string path = Scene::PathOf(gameObject());
    if (!notesContainer) Log::Info("{}: no notesContainer; notes cannot be shown", path);
    if (!notePrefab) Log::Info("{}: no notePrefab; notes cannot be shown", path);
    // Without save data activeNotes is left as it was. The file name passed here only labels log
    // lines.
    if (GameManager::instance && GameManager::instance->saveData)
        RestoreNotes(GameManager::instance->saveData->notesList, "save.dat");
}

void AppNotes::RestoreNotes(const std::vector<std::string>& names, const std::string& file) {
    activeNotes.clear();
    for (const std::string& name : names) {
        const Note* content = notesData.Find(name);
        if (!content) {
            Log::Info("{}: notesList names \"{}\", which no note has; skipped", file, name);
            continue;
        }
        const bool kept = std::any_of(activeNotes.begin(), activeNotes.end(),
                                      [&](const Note& note) { return note.id == content->id; });
        if (kept) {
            Log::Info("{}: notesList names \"{}\" again; skipped", file, name);
            continue;
        }
        // The event is cleared on the copy, not in notesData, so sending the same note again later
        // brings a fresh copy whose event can still fire.
        Note copy = *content;
        copy.eventOnRead.clear();
        activeNotes.push_back(std::move(copy));
    }
}

void AppNotes::SendNote(const std::string& name) {
    const Note* content = notesData.Find(name);
    if (!content) {
        Log::Info("AppNotes: no note is named \"{}\"", name);
        return;
    }
    // Notes are matched by id, not by name. With ids 7 and 3 in the list, sending a differently
    // named note of id 7 drops the old 7 and gives the new 7, then 3. The erase cannot invalidate
    // content, which points into notesData.
    const auto same = std::find_if(activeNotes.begin(), activeNotes.end(),
                                   [&](const Note& note) { return note.id == content->id; });
    if (same != activeNotes.end()) activeNotes.erase(same);
    activeNotes.insert(activeNotes.begin(), *content);
    // While the app is shown the note waits, unannounced, for its next run.
    if (gameObject()->activeSelf()) return;
    notification = true;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
}

// Names keep the list's order, newest first, and RestoreNotes appends in that same order, so a
// save and load leaves the list unshuffled.
std::vector<std::string> AppNotes::GetNotesList() const {
    std::vector<std::string> names;
    names.reserve(activeNotes.size());
    for (const Note& note : activeNotes) names.push_back(note.name);
    return names;
}

void AppNotes::RunApp() {
    App::RunApp();
    if (AudioManager::instance && noteSound && !activeNotes.empty())
        AudioManager::instance->PlaySound(noteSound);
    if (notesContainer) {
        for (Transform* card : notesContainer->children()) {
            // Gone from the list at once, so that the new cards are the only ones in it.
            card->gameObject()->SetActive(false);
            Destroy(card->gameObject());
        }
    }
    // Taken by reference so that clearing eventOnRead changes the stored note; on the next run it
    // is drawn again but fires nothing.
    for (Note& note : activeNotes) {
        DrawNote(note);
        FireEvent(note.eventOnRead);
        note.eventOnRead.clear();
    }
    notification = false;
    if (PhoneOS::instance) PhoneOS::instance->UpdateNotifications();
}

// Title and text are translated while drawing, so a card shows a new language only once the app
// runs again.
void AppNotes::DrawNote(const Note& note) {
    if (!notesContainer || !notePrefab) return;
    GameObject* card = Instantiate(notePrefab->gameObject(), notesContainer);
    card->SetActive(true);
    if (Text* title = card->transform()->GetComponentAt<Text>("title"))
        title->text = LocalizationManager::Translate(note.title);
    if (Text* text = card->transform()->GetComponentAt<Text>("text"))
        text->text = LocalizationManager::Translate(note.text);
}

void AppNotes::FireEvent(const std::string& eventName) const {
    if (eventName.empty()) return;
    // RunApp clears the event after this call whatever happens here, so an event fired with no
    // level is not retried.
    if (!PuzzleManager::currentPuzzle) {
        Log::Info("AppNotes: no level is shown; the event \"{}\" of a note is spent unheard",
                  eventName);
        return;
    }
    MethodArg arg;
    arg.value = eventName;
    PuzzleManager::currentPuzzle->gameObject()->SendMessage("TriggerEvent", arg);
}

}  // namespace quill
