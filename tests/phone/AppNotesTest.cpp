/*
 * Checks the notes app: sending notes, showing them, firing their read events and carrying the
 * list through a save file. A sent note goes to the front of activeNotes, running the app draws
 * the cards and fires events not yet spent, and saving writes the names in list order. LoadApps
 * comes first where the running app is tested, with a save text where restoring is the subject.
 * Events are checked after a frame has passed.
 */
#include <nlohmann/json.hpp>

#include "PhoneAppsTestSupport.h"
#include "platform/ui/Text.h"

namespace quill::testing {

using namespace platform;

namespace {

std::vector<std::string> Names(const std::vector<Note>& notes) {
    std::vector<std::string> names;
    for (const Note& note : notes) names.push_back(note.name);
    return names;
}

}  // namespace

TEST_F(PhoneApps, SendingANoteKeepsOnePerIdNewestFirst) {
    LoadApps();
    struct Case {
        const char* send;
        std::vector<std::string> list;
        bool badge;
    };
    // Each step starts from the list the one before left.
    const Case steps[] = {{"ghost", {}, false},
                          {"note_a", {"note_a"}, true},
                          {"note_b", {"note_b", "note_a"}, true},
                          {"note_a2", {"note_a2", "note_b"}, true},
                          {"note_b", {"note_b", "note_a2"}, true},
                          {"twin", {"twin", "note_b", "note_a2"}, true}};
    // Sending note_a2 removes note_a because the two share an id, and sending note_b again moves
    // it to the front without a second entry. The badge is cleared before each send, so a true
    // value comes from that send.
    for (const Case& step : steps) {
        notes().notification = false;
        notes().SendNote(step.send);
        EXPECT_EQ(Names(notes().activeNotes), step.list) << step.send;
        EXPECT_EQ(notes().notification, step.badge) << step.send;
    }
    EXPECT_EQ(notes().activeNotes.front().id, "t1") << "the first note of a shared name";
    EXPECT_EQ(notes().GetNotesList(), (std::vector<std::string>{"twin", "note_b", "note_a2"}));
    EXPECT_TRUE(Logged("AppNotes: no note is named \"ghost\""));
}

TEST_F(PhoneApps, AShownNoteFiresItsEventOnceAndAgainWhenSentAgain) {
    LoadApps();
    notes().SendNote("note_b");
    notes().SendNote("note_a");
    notes().RunApp();
    Frames(1);
    // Two notes are shown but one event is heard: note_a has a read event, and sending it again
    // below makes the same event fire a second time.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.read"}));
    EXPECT_FALSE(notes().notification);
    Transform* list = Find("/Canvas/Phone/Apps/Notes/list")->transform();
    ASSERT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->GetChild(0)->GetComponentAt<Text>("title")->text, "Note A") << "translated";
    EXPECT_EQ(list->GetChild(0)->GetComponentAt<Text>("text")->text, "Some text");
    EXPECT_EQ(list->GetChild(1)->GetComponentAt<Text>("title")->text, "Plain B");

    notes().RunApp();
    Frames(1);
    EXPECT_EQ(Heard().size(), 1u) << "spent once shown";
    EXPECT_EQ(list->childCount(), 2) << "the cards are drawn anew, not added";

    // Arriving while the app is shown: no badge, and not drawn until the app runs again.
    notes().SendNote("note_a");
    EXPECT_FALSE(notes().notification);
    Frames(1);
    EXPECT_EQ(Heard().size(), 1u);
    notes().QuitApp();
    notes().RunApp();
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Target.read", "Target.read"}))
        << "sending again arms the event again";
}

TEST_F(PhoneApps, RestoringTakesTheSavedNamesInOrderWithTheirEventsSpent) {
    // Two entries are dropped as repeats: note_a2 shares its id with note_a, and note_b is listed
    // twice. Here the earlier entry stays, whereas sending lets the newer note replace the older
    // one.
    LoadApps(1, R"({"level":1,"notesList":["note_b","ghost","note_a","note_a2","twin","note_b"]})");
    EXPECT_EQ(Names(notes().activeNotes), (std::vector<std::string>{"note_b", "note_a", "twin"}));
    // The emptied eventOnRead is what keeps restored notes silent when the app shows them.
    for (const Note& note : notes().activeNotes) EXPECT_EQ(note.eventOnRead, "") << note.name;
    EXPECT_EQ(notes().activeNotes[2].id, "t1") << "one record per name, as sending gives";
    EXPECT_TRUE(Logged("save.dat: notesList names \"ghost\", which no note has; skipped"));
    EXPECT_TRUE(Logged("save.dat: notesList names \"note_a2\" again; skipped"));
    notes().RunApp();
    Frames(1);
    EXPECT_TRUE(Heard().empty()) << "restored notes do not fire";

    // Saved and read again, the list is the same: a save/load cycle adds nothing.
    GameManager::instance->SavePlayerData();
    const auto saved = nlohmann::json::parse(*Storage::ReadAllText(GameManager::SavePath()));
    EXPECT_EQ(saved["notesList"], nlohmann::json({"note_b", "note_a", "twin"}));
}

TEST_F(PhoneApps, ASavedNotesListOfTheWrongKindIsSkippedWithTheSaveNamed) {
    for (const char* save :
         {R"({"level":1,"notesList":"note_a"})", R"({"level":1,"notesList":[3]})",
          R"({"level":1,"notesList":{"a":1}})"}) {
        // Cleared for each save, so that the line logged for the one before cannot satisfy the
        // check.
        Log::Clear();
        LoadApps(1, save);
        EXPECT_TRUE(notes().activeNotes.empty()) << save;
        EXPECT_TRUE(Logged("save.dat: /: SaveData.notesList: expected")) << save;
        EXPECT_EQ(GameManager::instance->level, 1) << "the game goes on";
    }
}

TEST_F(PhoneApps, MissingOrMalformedNotesContentLeavesAnEmptyApp) {
    // One file does not exist and the other is not JSON. Both must give empty data and a log line,
    // without stopping the load.
    for (const char* file : {"no_such_notes.json", "translations_apps_test.csv"}) {
        Log::Clear();
        NotesAppData data = NotesAppData::Load(file);
        EXPECT_TRUE(data.notes.empty()) << file;
        EXPECT_TRUE(Logged(file)) << "the line names the path";
    }
}

TEST_F(PhoneApps, SavingWritesTheNotesAndTheHintsUsed) {
    LoadApps(7);
    notes().SendNote("note_b");
    notes().SendNote("note_a");
    hints().RequestHint();
    // Overwrites the stored number after the hint was used, so the 1 read back must come from
    // SavePlayerData. The default of -1 tells a missing entry from a stored 0.
    Preferences::SetInt("hintsUsed", 0);
    GameManager::instance->SavePlayerData();
    EXPECT_EQ(Preferences::GetInt("hintsUsed", -1), 1);
    const auto saved = nlohmann::json::parse(*Storage::ReadAllText(GameManager::SavePath()));
    // note_a was sent last, so it comes first in the saved list.
    EXPECT_EQ(saved["notesList"], nlohmann::json({"note_a", "note_b"}));
}

}  // namespace quill::testing
