// The phone's notes app: the notes the story has handed the player, newest first, drawn as
// cards; a note's puzzle event fires the first time it is shown. Saved by name.
#pragma once

#include <string>
#include <vector>

#include "phone/App.h"
#include "phone/Note.h"
#include "phone/NotesAppData.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace quill {

class AppNotes : public App {
public:
    static inline platform::Ref<AppNotes> instance;

    NotesAppData notesData;
    platform::Ref<platform::RectTransform> notesContainer;
    platform::Ref<platform::RectTransform> notePrefab;
    std::vector<Note> activeNotes;
    platform::AudioClip noteSound;  // the pages turned when the notes are shown

    void RunApp() override;
    void SendNote(const std::string& name);
    std::vector<std::string> GetNotesList() const;
    // The saved names, in order, as copies of the content notes with their events spent. A
    // name no note has is skipped, logged with `file`; a later name whose note shares an `id`
    // with one already restored is skipped too, as sending would have replaced it.
    void RestoreNotes(const std::vector<std::string>& names, const std::string& file);

protected:
    void Awake() override;

private:
    void DrawNote(const Note& note);
    void FireEvent(const std::string& eventName) const;
};

}  // namespace quill
