// A small game around the notes, hints and settings apps: levels whose puzzles say which event
// reached them, the test translations, and the three apps with the entries their screens have.
#pragma once

#include <algorithm>
#include <string>

#include "../core/CoreTestSupport.h"
#include "core/GameManager.h"
#include "phone/AppHints.h"
#include "phone/AppNotes.h"
#include "phone/AppSettings.h"
#include "platform/services/Content.h"
#include "platform/services/Storage.h"

namespace quill::testing {

// "note_a" fires "Read"; "note_b" has no event; "note_a2" replaces "note_a" (same id);
// "twin" names two notes.
inline const char* kNotesData = R"({ "notes": [
    { "name": "note_a", "id": "a", "title": "/n_a", "text": "/n_text", "eventOnRead": "Read" },
    { "name": "note_b", "id": "b", "title": "Plain B", "text": "Body B" },
    { "name": "note_a2", "id": "a", "title": "Second A", "text": "Body A2", "eventOnRead": "Read" },
    { "name": "twin", "id": "t1", "title": "Twin one", "text": "" },
    { "name": "twin", "id": "t2", "title": "Twin two", "text": "" } ] })";

// Fixture for driving the three apps directly: the scene has no PhoneOS component, so a test calls
// LoadApps and then talks to an app through notes(), hints() or settings(). Puzzle events and
// toggle presses end at the Listener on /Target, and the word it was told shows which of them
// fired. SetUp loads no scene, so nothing can be looked up before LoadApps has run.
class PhoneApps : public GameTest {
protected:
    // The content root outlives a single test, so the old value is kept here and put back in
    // TearDown; otherwise later tests would look for their files among these fixtures.
    void SetUp() override {
        GameTest::SetUp();
        previousRoot = platform::Content::Root();
        platform::Content::SetRoot(QUILL_TEST_FIXTURES);
    }
    void TearDown() override {
        platform::Content::SetRoot(previousRoot);
        GameTest::TearDown();
    }

    // Returns one level object without a surrounding comma, which LoadApps adds when it joins
    // them. The words are the same in each level: "read" for Read and "reset" for ResetEvent.
    static std::string Level(int index) {
        const std::string self = "/Gameplay/Puzzles/Level " + std::to_string(index);
        // say("Read", "read") yields an entry that calls Say("read") on the Listener when Read
        // fires. Both arguments go into the JSON unescaped, so a quote or backslash in them would
        // break the scene.
        auto say = [&](const char* event, const char* what) {
            return std::string(R"({ "eventName": ")") + event +
                   R"(", "triggerEvent": [ { "target": { "ref": "/Target" }, "component": "Listener", "method": "Say", "arg": ")" +
                   what + R"(" } ] })";
        };
        return R"({ "name": "Level )" + std::to_string(index) +
               R"(", "components": [ { "type": "PuzzleManager", "title": "L" },
                   { "type": "Puzzle", "puzzleEvents": [ )" +
               say("Read", "read") + "," + say("ResetEvent", "reset") +
               R"( ] } ], "children": [ { "name": "Interactions" } ] })";
    }

    // Builds the whole scene at the given level, with an optional save text. An empty save writes
    // nothing, so whatever is at the save path stays as it was.
    void LoadApps(int level = 1, const std::string& save = "") {
        if (!save.empty()) {
            // The save has to be in place before Load creates the GameManager. A failed write
            // leaves LoadApps but not the calling test, which would go on without a scene.
            ASSERT_TRUE(platform::Storage::WriteAllText(GameManager::SavePath(), save));
        }
        std::string levels;
        // Levels 0 and 1 are there at the least, and the list reaches up to the level asked for:
        // level 0 or 1 gives two objects, level 3 gives four. The comma goes in front of all but
        // the first, since JSON allows none at the end.
        for (int i = 0; i <= std::max(level, 1); ++i) levels += (i ? "," : "") + Level(i);
        // The raw string is cut open where the level number, the levels, the notes and the toggles
        // go in, so each inserted piece must be valid JSON at its place. A ref with a leading
        // slash starts at the scene root, one without it at the object that holds the component.
        Load(R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": )" +
             std::to_string(level) + R"( } ] },
          { "name": "LocalizationManager", "components": [ { "type": "LocalizationManager",
              "localizationFile": "translations_apps_test.csv",
              "translationData": [ { "lang": "EN" }, { "lang": "DE" } ] } ] },
          { "name": "Target", "components": [ { "type": "Listener" } ] },
          { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [ )" +
             levels + R"( ] } ] },
          { "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [
            { "name": "Phone", "rect": { "sizeDelta": [540, 1000] }, "children": [
              { "name": "Apps", "rect": {}, "children": [
                { "name": "Notes", "rect": {}, "components": [ { "type": "AppNotes", "appName": "Notes",
                    "notesData": )" +
             std::string(kNotesData) + R"(,
                    "notesContainer": { "ref": "list" }, "notePrefab": { "ref": "templates/note" } } ],
                  "children": [ { "name": "list", "rect": {} },
                    { "name": "templates", "rect": {}, "active": false, "children": [
                      { "name": "note", "rect": {}, "children": [
                        { "name": "title", "rect": {}, "components": [ { "type": "Text" } ] },
                        { "name": "text", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] } ] },
                { "name": "Hints", "rect": {}, "components": [ { "type": "AppHints", "appName": "Hints",
                    "hintsText": { "ref": "hints_text", "component": "Text" }, "defaultText": "/hints_default" } ],
                  "children": [ { "name": "hints_text", "rect": {}, "components": [ { "type": "Text" } ] } ] },
                { "name": "Settings", "rect": {}, "components": [ { "type": "AppSettings", "appName": "Settings",
                    "container": { "ref": "container" }, "credits_screen": { "ref": "credits" },
                    "reset_screen": { "ref": "reset_screen" }, "resetPin": "2714",
                    "pinInput": { "ref": "reset_screen/pin", "component": "InputField" } } ],
                  "children": [
                    { "name": "container", "rect": {}, "children": [
                      { "name": "lang", "rect": {}, "children": [ { "name": "btn-toggle", "rect": {}, "children": [
                        { "name": "text", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] },
                      )" +
             ToggleEntry("subs", "ToggleSubtitles") + "," +
             ToggleEntry("audio-music", "ToggleMusic") + "," +
             ToggleEntry("audio-sfx", "ToggleSound") + "," +
             ToggleEntry("haptics", "ToggleHaptics") + R"(,
                      { "name": "quality", "rect": {}, "children": [ { "name": "btn-toggle", "rect": {}, "children": [
                        { "name": "text", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] },
                      { "name": "reset", "rect": {}, "components": [ { "type": "CanvasGroup" }, { "type": "Button" } ],
                        "children": [ { "name": "label", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] },
                    { "name": "credits", "rect": {} },
                    { "name": "reset_screen", "rect": {}, "children": [
                      { "name": "text", "rect": {}, "components": [ { "type": "Text", "color": [1, 1, 1, 1] } ] },
                      { "name": "pin", "rect": {}, "components": [ { "type": "InputField" } ] } ] } ] } ] } ] } ] })");
        // The apps get a frame while still active and are switched off afterwards; the other way
        // round, they would enter the test without having had that frame.
        Frames(1);
        // As the phone leaves them until they run.
        for (const char* app : {"Notes", "Hints", "Settings"})
            Find(std::string("/Canvas/Phone/Apps/") + app)->SetActive(false);
    }

    // A toggle that tells the app and, to show whether it was pressed or only set, the listener.
    static std::string ToggleEntry(const std::string& name, const std::string& method) {
        // ToggleEntry("subs", "ToggleSubtitles") makes an entry called subs whose toggle first
        // calls ToggleSubtitles on the app and then Say("subs") on the Listener. The name serves
        // as both object name and spoken word, so the names must differ for a test to tell the
        // toggles apart.
        return R"({ "name": ")" + name +
               R"(", "rect": {}, "children": [ { "name": "btn-toggle", "rect": {},
            "components": [ { "type": "Toggle", "onValueChanged": [
              { "target": { "ref": "/Canvas/Phone/Apps/Settings" }, "component": "AppSettings", "method": ")" +
               method + R"(" },
              { "target": { "ref": "/Target" }, "component": "Listener", "method": "Say", "arg": ")" +
               name + R"(" } ] } ] } ] })";
    }

    // These three dereference the app's instance without a check, so they may be used only once
    // LoadApps has built the apps.
    AppNotes& notes() { return *AppNotes::instance; }
    AppHints& hints() { return *AppHints::instance; }
    AppSettings& settings() { return *AppSettings::instance; }

    std::string previousRoot;
};

}  // namespace quill::testing
