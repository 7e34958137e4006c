// Scenes for the presentation tests: a game manager with one level, the UI manager's canvas
// with every screen it drives, and the audio manager with its three sources.
#pragma once

#include <string>

#include "../core/CoreTestSupport.h"
#include "platform/input/Input.h"
#include "platform/input/PointerTargets.h"

namespace quill::testing {

// Gives scene objects as JSON without the enclosing brackets, so callers join several pieces with
// commas. gameManagerFields lands right behind the level number and must therefore begin with a
// comma, as in ', "name": 1'. Of the two puzzle objects just "One" has a PuzzleManager, with a
// title and a solved sound; "Zero" is a bare object. Both start inactive.
inline std::string GameObjects(int level = 1, const std::string& gameManagerFields = "") {
    return R"({ "name": "GameManager", "components": [ { "type": "GameManager", "level": )" +
           std::to_string(level) + gameManagerFields + R"( } ] },
    { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [
        { "name": "Zero", "active": false },
        { "name": "One", "active": false, "components": [ { "type": "PuzzleManager", "title": "First", "puzzleSolvedSound": "audio/solved.wav" }, { "type": "Puzzle" } ],
          "children": [ { "name": "Player Start" }, { "name": "Interactions" } ] } ] } ] })";
}

// One "UI" root with a disabled camera and the canvas. The manager's fields point at children by
// name or by path, such as "Subtitles/line"; with "component" they mean that component, without it
// the object itself. Renaming a child means changing its "ref" too.
inline std::string UiObjects() {
    // Start, Subtitles and Alerts are active from the beginning; popup, Vignette, Overlay, End,
    // Reset and Loading are not. The subtitle line holds "old", so a test can see whether it was
    // replaced. Popup, Vignette and Overlay have raycastTarget off, which keeps them from taking
    // taps meant for the buttons. The two buttons are 80 high and 200 apart, leaving 120 between
    // them, so a tap at the middle of one cannot hit the other.
    return R"({ "name": "UI", "children": [
      { "name": "UI Camera", "components": [ { "type": "Camera", "enabled": false } ] },
      { "name": "Canvas", "rect": {},
        "components": [ { "type": "Canvas" },
                        { "type": "UIManager",
                          "ui_popup_text": { "ref": "popup", "component": "Text" },
                          "subtitles_text": { "ref": "Subtitles/line", "component": "Text" },
                          "start_screen": { "ref": "Start", "component": "CanvasGroup" },
                          "end_screen": { "ref": "End" }, "reset_screen": { "ref": "Reset" },
                          "loading_screen": { "ref": "Loading", "component": "CanvasGroup" },
                          "alertsContainer": { "ref": "Alerts" },
                          "vignette": { "ref": "Vignette", "component": "Image" },
                          "overlay": { "ref": "Overlay", "component": "Image" },
                          "alertSound": "audio/alert.wav" } ],
        "children": [
          { "name": "Subtitles", "rect": {}, "children": [ { "name": "line", "rect": {}, "components": [ { "type": "Text", "text": "old" } ] } ] },
          { "name": "Alerts", "rect": {}, "children": [ { "name": "alert", "rect": { "anchoredPosition": [0, -30] }, "children": [
              { "name": "title", "rect": {}, "components": [ { "type": "Text" } ] },
              { "name": "text", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] },
          { "name": "popup", "active": false, "rect": { "sizeDelta": [300, 60], "scale": [2, 2, 2] },
            "components": [ { "type": "Text", "fontSize": 30, "color": [0.5, 0.5, 1, 0.8], "raycastTarget": false } ] },
          { "name": "Vignette", "active": false, "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
            "components": [ { "type": "Image", "color": [1, 1, 1, 0], "raycastTarget": false } ] },
          { "name": "Overlay", "active": false, "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
            "components": [ { "type": "Image", "color": [0, 0, 0, 0], "raycastTarget": false } ] },
          { "name": "End", "active": false, "rect": {}, "children": [ { "name": "results_text", "rect": {}, "components": [ { "type": "Text" } ] },
                                                                  { "name": "credits", "active": false, "rect": {}, "components": [ { "type": "CanvasGroup" } ] } ] },
          { "name": "Reset", "active": false, "rect": {} },
          { "name": "Start", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
            "components": [ { "type": "CanvasGroup" } ],
            "children": [
              { "name": "version_text", "rect": {}, "components": [ { "type": "Text" } ] },
              { "name": "start_btn", "rect": { "sizeDelta": [200, 80] },
                "components": [ { "type": "Image" }, { "type": "Button" } ] },
              { "name": "btn_info", "rect": { "anchoredPosition": [0, 200], "sizeDelta": [200, 80] },
                "components": [ { "type": "Image" }, { "type": "Button" } ] } ] },
          { "name": "Loading", "active": false, "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] },
            "components": [ { "type": "CanvasGroup" } ] } ] } ] })";
}

// managerFields follows the last source reference directly, so it must begin with a comma when it
// is not empty. Each source sits in its own mixer group, which lets the options act on music,
// effects and environment separately.
inline std::string AudioObjects(const std::string& managerFields = "") {
    // Music has playOnAwake and so sounds from the load on. Env has a clip and loops but waits to
    // be started, and SFX has no clip because its sounds are handed to it one by one.
    return R"({ "name": "AudioManager",
      "components": [ { "type": "AudioManager",
                        "sfxSource": { "ref": "SFX", "component": "AudioSource" },
                        "musicSource": { "ref": "Music", "component": "AudioSource" },
                        "envSource": { "ref": "Env", "component": "AudioSource" })" +
           managerFields + R"( } ],
      "children": [
        { "name": "SFX", "components": [ { "type": "AudioSource", "mixerGroup": "SFX" } ] },
        { "name": "Music", "components": [ { "type": "AudioSource", "clip": "audio/music_theme.ogg", "loop": true,
                                             "playOnAwake": true, "mixerGroup": "Music" } ] },
        { "name": "Env", "components": [ { "type": "AudioSource", "clip": "audio/ambience.ogg", "loop": true,
                                           "mixerGroup": "Env" } ] } ] })";
}

// A tap on a UI element where a finger would land on it: pressed in one frame, released in
// the next.
inline void Tap(platform::GameObject* target) {
    const auto at = platform::PointerTargets::Locate(target);
    // A failed check leaves Tap but not the calling test, which goes on without the tap. It also
    // guards the dereference below.
    ASSERT_TRUE(at) << target->name << " is not on screen";
    // Pointer and button are set before the same frame, so the press is already at the target.
    platform::Input::SetPointer(*at);
    platform::Input::SetButton(0, true);
    // This frame has to run between press and release; without it the button would be up again
    // before a frame saw it down.
    platform::Engine::Frame(0.1f);
    platform::Input::SetButton(0, false);
    // Handles the release, so the click has been dealt with when Tap returns. A tap costs 0.2 s of
    // frame time in all, which counts in tests that also measure fades or delays.
    platform::Engine::Frame(0.1f);
}

}  // namespace quill::testing
