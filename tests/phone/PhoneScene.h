// A small phone for tests: game manager, player with flashlight, camera rig with a front
// camera, fog, and a phone with a home screen, three apps, header, footer and badge template.
#pragma once

#include <string>

namespace quill::testing {

// Returns the root objects as a comma-separated list without outer brackets, the form the tests
// hand to Load. Object names and nesting are a contract with PhoneOSTest.cpp, which finds things
// by paths such as /Canvas/Phone/Header/battery/fill, and so is the order of the apps list, where
// Notes is expected at index 2. Only levels 0 and 1 have objects; tests that set a higher level
// change just the number in the GameManager, so whatever handles a level start must cope with a
// level that has no object here.
inline std::string PhoneScene() {
    // Several values are starting points that tests rely on. The battery fill begins at 0, so the
    // first animation can be seen; HomeScreen and Apps begin active, so the phone itself has to
    // put them away; the version text is empty until the phone writes it; and the badge is an
    // inactive template. Notes is not installed, and only Messages has a shortcut in the footer.
    // Refs on PhoneOS start at Phone, whereas those on an app start at the app: from Apps/Camera,
    // "../../HomeScreen/app-Camera" climbs to Phone and then down to the icon.
    return R"(
    { "name": "GameManager", "components": [ { "type": "GameManager", "level": 1 } ] },
    { "name": "EventManager", "components": [ { "type": "EventManager" } ] },
    { "name": "Stage", "children": [ { "name": "Environment", "components": [ { "type": "EnvironmentManager" } ] } ] },
    { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [
        { "name": "Level 0", "children": [ { "name": "Interactions" } ] },
        { "name": "Level 1", "children": [ { "name": "Interactions" } ] } ] } ] },
    { "name": "Player", "components": [ { "type": "Player" } ],
      "children": [ { "name": "POV" },
                    { "name": "flashlight", "components": [ { "type": "Light", "lightType": "spot" } ] } ] },
    { "name": "Camera Rig", "components": [ { "type": "CameraController" } ],
      "children": [ { "name": "Main Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ],
          "children": [ { "name": "Front Camera", "active": false, "components": [ { "type": "Camera" } ] } ] } ] },
    { "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Phone", "rect": { "sizeDelta": [540, 1000] },
        "components": [ { "type": "AudioSource" },
          { "type": "PhoneOS", "homeScreen": { "ref": "HomeScreen" }, "notificationBadge": { "ref": "badge" },
            "clock_text": { "ref": "Header/clock", "component": "Text" }, "notificationSound": "audio/notify.wav",
            "apps": [ { "app": { "ref": "Apps/Camera", "component": "AppCamera" }, "installed": true },
                      { "app": { "ref": "Apps/Messages", "component": "App" }, "installed": true },
                      { "app": { "ref": "Apps/Notes", "component": "App" }, "installed": false } ] } ],
        "children": [
          { "name": "HomeScreen", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "Image", "color": [0, 0, 0, 0.8] } ],
            "children": [ { "name": "version_text", "rect": {}, "components": [ { "type": "Text" } ] },
                          { "name": "app-Camera", "rect": {} }, { "name": "app-Messages", "rect": {} },
                          { "name": "app-Notes", "rect": {} } ] },
          { "name": "Apps", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "CanvasGroup" }, { "type": "Image" } ],
            "children": [
              { "name": "Camera", "rect": {},
                "components": [ { "type": "AppCamera", "appName": "Camera", "appIcon": { "ref": "../../HomeScreen/app-Camera" },
                  "exitInteractionButton": { "ref": "camera_ui/exit" }, "frontCameraUi": { "ref": "camera_ui/front" },
                  "frontCameraFog": { "fog": true, "fogColor": [0, 0, 0, 1], "fogStart": 0.5, "fogEnd": 3 } } ],
                "children": [ { "name": "camera_ui", "rect": {}, "children": [
                  { "name": "exit", "rect": {}, "active": false },
                  { "name": "front", "rect": {}, "active": false },
                  { "name": "controls", "rect": {}, "children": [
                    { "name": "cam_switch_btn", "rect": {}, "children": [ { "name": "disabled", "rect": {}, "active": false } ] },
                    { "name": "cam_flashlight_btn", "rect": {}, "components": [ { "type": "Image" } ] } ] } ] } ] },
              { "name": "Messages", "rect": {},
                "components": [ { "type": "App", "appName": "Messages", "appIcon": { "ref": "../../HomeScreen/app-Messages" } } ] },
              { "name": "Notes", "rect": {},
                "components": [ { "type": "App", "appName": "Notes", "appIcon": { "ref": "../../HomeScreen/app-Notes" } } ] } ] },
          { "name": "Header", "rect": {}, "children": [
            { "name": "clock", "rect": {}, "components": [ { "type": "Text" } ] },
            { "name": "battery", "rect": {}, "children": [
              { "name": "fill", "rect": {}, "components": [ { "type": "Image", "imageType": "filled", "fillAmount": 0 } ] },
              { "name": "text", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] },
          { "name": "Footer", "rect": {}, "children": [ { "name": "apps", "rect": {}, "children": [
            { "name": "apps_btn", "rect": {} },
            { "name": "app-Messages", "rect": {}, "components": [ { "type": "Image" } ] } ] } ] },
          { "name": "badge", "rect": { "sizeDelta": [40, 40] }, "active": false,
            "children": [ { "name": "count", "rect": {}, "components": [ { "type": "Text" } ] } ] } ] } ] })";
}

}  // namespace quill::testing
