/*
 * Covers the phone's picture app from its data to its screen: loading the picture list, restoring
 * saved names and receiving pictures, then viewing, zooming, panning and drawing. The plain tests
 * call static functions with small hand-made inputs, while the Media fixture loads a whole scene
 * and acts through input and frames. A picture is looked up by name but replaced by id, and the
 * checks on repeated arrivals follow from that. The content root is shared state, so tests that
 * change it put it back. The last test compares the names sent by the level files with the bundled
 * picture list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "core/CoreTestSupport.h"
#include "core/GameManager.h"
#include "core/PuzzleManager.h"
#include "phone/apps/AppMedia.h"
#include "phone/apps/Drawing.h"
#include "phone/apps/ZoomPan.h"
#include "platform/input/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Screen.h"
#include "platform/services/Content.h"
#include "platform/services/Storage.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace quill::testing {
namespace {

using namespace platform;

// Finds the text anywhere within a line, among all lines kept since the last clear. A test that
// loops over cases therefore clears the log at each turn, or an earlier case's line would count
// for a later one.
bool LoggedLine(const std::string& text) {
    for (auto& line : Log::Lines()) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Two overlaps are built in: the first and third records share the name a under different ids, and
// the first and fourth share the id 1 under different names. That lets the tests tell a lookup by
// name from a replacement by id.
MediaAppData Data() {
    MediaAppData data;
    data.mediaFiles = {{"a", "1", "a.png", false, false, "SeenA", false},
                       {"b", "2", "b.png", false, false, "", false},
                       {"a", "9", "other.png", false, false, "", false},
                       {"c", "1", "c.png", false, false, "", false}};
    return data;
}

// The image is part of the result because the name a alone would not show which of its two records
// was picked, a/a.png or a/other.png.
std::vector<std::string> Names(const std::vector<MediaFile>& files) {
    std::vector<std::string> names;
    for (const MediaFile& file : files) names.push_back(file.fileName + "/" + file.image);
    return names;
}

// Restore keeps the saved order and drops what it cannot use. An unknown name, or an entry that is
// not a string, is logged with its index in the saved list: for "zz" followed by "a", zz is
// reported at index 0 and only a comes back.
TEST(MediaRestore, TakesTheFirstRecordPerNameAndNeverAddsOne) {
    struct Case {
        const char* saved;
        std::vector<std::string> restored;
        const char* logged;
    };
    const Case cases[] = {
        {R"(["b", "a"])", {"b/b.png", "a/a.png"}, nullptr},
        {R"(["zz", "a"])", {"a/a.png"}, "mediaFiles[0]: no picture is named \"zz\""},
        {R"(["a", "a"])", {"a/a.png"}, nullptr},
        // "c" has the id of "a", which it would have replaced on arrival had it come later.
        {R"(["a", "c"])", {"a/a.png"}, nullptr},
        {R"(["c", "a"])", {"c/c.png"}, nullptr},
        {R"([7, null, "b"])", {"b/b.png"}, "save.dat: mediaFiles[1] is not a picture name"},
        {R"([])", {}, nullptr},
    };
    for (const Case& c : cases) {
        Log::Clear();
        std::vector<OrderedJson> saved;
        // Entries are passed on as JSON values, not strings, so that 7 and null reach Restore as
        // they were saved.
        for (const auto& name : OrderedJson::parse(c.saved)) saved.push_back(name);
        const std::vector<MediaFile> restored = AppMedia::Restore(saved, Data());
        EXPECT_EQ(Names(restored), c.restored) << c.saved;
        // A restored picture must come back seen and with no message to send. Record a carries
        // SeenA in the data, so the second check has something to catch.
        for (const MediaFile& file : restored) {
            EXPECT_TRUE(file.viewed) << c.saved;
            EXPECT_EQ(file.sendMessageOnView, "") << c.saved;
        }
        if (c.logged) {
            EXPECT_TRUE(LoggedLine(c.logged)) << c.saved;
        }
    }
}

TEST(MediaAsset, AnUnreadableAssetIsLoggedWithItsPathAndHoldsNoPictures) {
    const auto folder = std::filesystem::temp_directory_path() / "quill-media-asset";
    std::filesystem::create_directories(folder);
    const auto previous = Content::Root();
    Content::SetRoot(folder);
    struct Case {
        const char* file;
        const char* text;  // null: no such file
        const char* logged;
        size_t pictures;
    };
    const Case cases[] = {
        {"absent.json", nullptr, "MediaAppData: cannot read absent.json", 0},
        {"broken.json", "{ \"mediaFiles\": [", "MediaAppData: broken.json is not valid JSON", 0},
        {"list.json", "[]", "MediaAppData: list.json holds no object", 0},
        {"wrong.json", "{ \"mediaFiles\": 3 }", "wrong.json", 0},
        {"good.json", "{ \"mediaFiles\": [ { \"fileName\": \"x\" } ] }", nullptr, 1},
    };
    for (const Case& c : cases) {
        Log::Clear();
        // The temporary stream closes at the end of the statement, so the text is written out
        // before Load opens the file.
        if (c.text) std::ofstream(folder / c.file) << c.text;
        const MediaAppData data = MediaAppData::Load(c.file);
        EXPECT_EQ(data.mediaFiles.size(), c.pictures) << c.file;
        EXPECT_EQ(data.path, c.file);
        if (c.logged) {
            EXPECT_TRUE(LoggedLine(c.logged)) << c.file;
        } else {
            // The message is built only if the expectation fails, and then the log has a line, so
            // front() is not called on an empty list.
            EXPECT_TRUE(Log::Lines().empty()) << c.file << ": " << Log::Lines().front();
        }
    }
    Content::SetRoot(previous);
    std::filesystem::remove_all(folder);
}

TEST(MediaReceive, PutsAFreshCopyAtTheFrontInPlaceOfTheSameId) {
    const MediaAppData data = Data();
    std::vector<MediaFile> received;
    AppMedia::Receive(received, data.mediaFiles[0]);
    AppMedia::Receive(received, data.mediaFiles[1]);
    EXPECT_EQ(Names(received), (std::vector<std::string>{"b/b.png", "a/a.png"}));
    // Imitates a view of picture a: seen, and its message spent. The arrivals below must bring a
    // new copy from the data and not move this one: c first takes a's place through the shared id
    // 1, then a takes c's.
    received[1].viewed = true;
    received[1].sendMessageOnView.clear();
    // The same id again, under another name: one copy, at the top, unseen and armed.
    AppMedia::Receive(received, data.mediaFiles[3]);
    AppMedia::Receive(received, data.mediaFiles[0]);
    EXPECT_EQ(Names(received), (std::vector<std::string>{"a/a.png", "b/b.png"}));
    EXPECT_FALSE(received[0].viewed);
    EXPECT_EQ(received[0].sendMessageOnView, "SeenA");
}

// The cases fit (zoom - 1) x (bounds - size / 2) on each axis, with zero as the lowest result.
// Zoom 3 with 600 and 300 gives 2 x (600 - 150) = 900; zoom 4 with 600 and 1400 would give 3 x
// (600 - 700) = -300 and becomes 0.
TEST(ZoomPanLimits, GrowWithTheZoomAndNeverTurnNegative) {
    struct Case {
        float zoom;
        Vector2 bounds, size, limit;
    };
    const Case cases[] = {
        {1.0f, {600, 400}, {600, 400}, {0, 0}},
        {2.0f, {600, 400}, {600, 400}, {300, 200}},
        {3.0f, {600, 400}, {300, 100}, {900, 700}},
        // A picture more than twice its frame's size would give a negative reach.
        {4.0f, {600, 400}, {1400, 900}, {0, 0}},
        {2.0f, {0, 0}, {100, 100}, {0, 0}},
    };
    for (const Case& c : cases) {
        const Vector2 limit = ZoomPan::Limits(c.zoom, c.bounds, c.size);
        EXPECT_FLOAT_EQ(limit.x, c.limit.x) << c.zoom;
        EXPECT_FLOAT_EQ(limit.y, c.limit.y) << c.zoom;
    }
}

// The layout fixes the coordinates used below. The container is 600 x 400 around the screen
// centre, so it ends 300 pixels to each side, and the toolbar covers its lowest 60 pixels, 100 to
// each side. The draw area's Image is fully transparent but still takes presses, while the
// picture's own Image has raycastTarget off. photo and photo2 share the id p, and photo carries
// the event Seen, which the puzzle of Level 0 passes to the Listener on Target.
constexpr const char* kMediaScene = R"(
    { "name": "GameManager", "components": [ { "type": "GameManager", "level": 0 } ] },
    { "name": "EventManager", "components": [ { "type": "EventManager" } ] },
    { "name": "Gameplay", "children": [ { "name": "Puzzles", "children": [
        { "name": "Level 0", "components": [ { "type": "PuzzleManager" },
            { "type": "Puzzle", "puzzleEvents": [ { "eventName": "Seen", "triggerEvent": [
              { "target": { "ref": "Target" }, "component": "Listener", "method": "Say", "arg": "seen" } ] } ] } ],
          "children": [ { "name": "Interactions" },
                        { "name": "Target", "components": [ { "type": "Listener" } ] } ] } ] } ] },
    { "name": "Canvas", "rect": {}, "components": [ { "type": "Canvas" } ], "children": [
      { "name": "Media", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        "components": [ { "type": "AppMedia", "appName": "Media",
          "mediaData": { "mediaFiles": [
            { "fileName": "photo", "id": "p", "image": "photo.png", "zoom": true, "sendMessageOnView": "Seen" },
            { "fileName": "sketch", "id": "s", "image": "sketch.png", "draw": true },
            { "fileName": "plain", "id": "q", "image": "plain.png" },
            { "fileName": "photo2", "id": "p", "image": "photo2.png", "zoom": true } ] },
          "mediaGallery": { "ref": "gallery" }, "mediaViewer": { "ref": "viewer" },
          "zoomTools": { "ref": "viewer/zoom_tools" }, "mediaThumbPrefab": { "ref": "thumb" } } ],
        "children": [
          { "name": "gallery", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "children": [ { "name": "scroll_area", "rect": {}, "children": [ { "name": "view", "rect": {},
              "children": [ { "name": "content", "rect": {} } ] } ] } ] },
          { "name": "viewer", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
            "components": [ { "type": "CanvasGroup" }, { "type": "Image", "color": [0, 0, 0, 1] },
              { "type": "Drawing", "enabled": false, "brush": { "ref": "../brush" },
                "drawToolbar": { "ref": "container/toolbar" } } ],
            "children": [
              { "name": "header", "rect": {}, "children": [ { "name": "name_text", "rect": {}, "components": [ { "type": "Text" } ] } ] },
              { "name": "container", "rect": { "sizeDelta": [600, 400] }, "components": [ { "type": "CanvasGroup" } ],
                "children": [
                  { "name": "image", "rect": { "sizeDelta": [600, 400] }, "components": [ { "type": "Image", "raycastTarget": false } ] },
                  { "name": "drawArea", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] }, "active": false,
                    "components": [ { "type": "Image", "color": [0, 0, 0, 0] } ] },
                  { "name": "toolbar", "rect": { "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "sizeDelta": [200, 60] },
                    "active": false, "components": [ { "type": "Image" } ] } ] },
              { "name": "zoom_tools", "rect": {}, "active": false } ] },
          { "name": "thumb", "rect": {}, "active": false, "components": [ { "type": "Image" }, { "type": "Button" } ],
            "children": [ { "name": "image", "rect": {}, "components": [ { "type": "Image" } ] },
                          { "name": "frame", "rect": {}, "components": [ { "type": "Image", "color": [0.5, 0.5, 0.5, 1] } ] } ] },
          { "name": "brush", "rect": {}, "active": false,
            "components": [ { "type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 0]], "useWorldSpace": false } ] } ] } ] })";

class Media : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Input::Reset();
    }
    void Start(const std::string& save = "") {
        if (!save.empty()) {
            // The save is written before the scene is loaded, so that it is there when the app
            // starts.
            ASSERT_TRUE(Storage::WriteAllText("save.dat", save));
        }
        Load(kMediaScene);
        Frames(1);
        app = AppMedia::instance.get();
        ASSERT_NE(app, nullptr);
        // The event Seen is declared on Level 0's Puzzle. Making that puzzle the current one gives
        // the event a place to go when photo is viewed.
        PuzzleManager::currentPuzzle =
            Find("/Gameplay/Puzzles/Level 0")->GetComponent<PuzzleManager>();
        app->RunApp();
        Frames(1);
        drawing = Find("/Canvas/Media/viewer")->GetComponent<Drawing>();
    }
    // Closes first because an open viewer ignores a request for another picture; the frames in
    // between let the closing finish.
    void Open(const std::string& name) {
        app->CloseMediaFile();
        Frames(5);
        app->ViewMediaFile(name);
        Frames(10);
    }
    std::vector<std::string> Thumbnails() {
        std::vector<std::string> names;
        for (Transform* child :
             Find("/Canvas/Media/gallery/scroll_area/view/content")->transform()->children())
            names.push_back(child->gameObject()->name);
        return names;
    }
    // The frame colour shows a thumbnail's state: red (1, 0, 0) while unseen, the prefab's own
    // grey (0.5, 0.5, 0.5) once seen.
    Color FrameOf(int index) {
        Transform* content = Find("/Canvas/Media/gallery/scroll_area/view/content")->transform();
        return content->GetChild(index)->GetComponentAt<Image>("frame")->color;
    }
    // Screen pixels from the container's centre.
    static Vector2 At(float x, float y) {
        return {static_cast<float>(Screen::width()) * 0.5f + x,
                static_cast<float>(Screen::height()) * 0.5f + y};
    }
    static void Pointer(Vector2 at, bool down) {
        Input::SetPointer(at);
        Input::SetButton(0, down);
    }
    void Step(Vector2 at, bool down) {
        Pointer(at, down);
        Frames(1);
    }
    Vector3 ImagePosition() {
        return Find("/Canvas/Media/viewer/container/image")->transform()->localPosition();
    }
    // Strokes are children of the draw area in the order they were drawn, so index 0 is the oldest
    // one left.
    LineRenderer* Stroke(int index) {
        Transform* area = Find("/Canvas/Media/viewer/container/drawArea")->transform();
        return area->GetChild(index)->gameObject()->GetComponent<LineRenderer>();
    }
    int Count() { return static_cast<int>(Heard().size()); }

    AppMedia* app = nullptr;
    Drawing* drawing = nullptr;
};

TEST_F(Media, ArrivalsGoToTheTopUnseenAndTheSameIdLeavesOneThumbnail) {
    Start();
    // An unknown name must leave no trace but the log line: no picture and no badge.
    app->SendMediaFile("nothing");
    EXPECT_TRUE(Logged("File nothing not found"));
    EXPECT_TRUE(app->activeMediaFiles.empty());
    EXPECT_FALSE(app->notification);

    app->SendMediaFile("photo");
    app->SendMediaFile("plain");
    Frames(1);
    EXPECT_TRUE(app->notification);
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"plain", "photo"}));
    EXPECT_EQ(FrameOf(0), Color(1, 0, 0, 1));

    app->ViewMediaFile("plain");
    Frames(10);
    app->CloseMediaFile();
    Frames(5);
    // photo2 has photo's id p, so it replaces photo instead of joining it and arrives unseen at
    // the top, while plain keeps the grey frame from its view.
    app->SendMediaFile("photo2");
    Frames(1);
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"photo2", "plain"}));
    EXPECT_EQ(FrameOf(0), Color(1, 0, 0, 1));
    EXPECT_EQ(FrameOf(1), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(app->GetMediaFilesList(), (std::vector<std::string>{"photo2", "plain"}));
}

TEST_F(Media, TheFirstViewFiresItsEventOnceAndARepeatedArrivalArmsItAgain) {
    Start();
    app->SendMediaFile("photo");
    app->SendMediaFile("sketch");
    Open("photo");
    EXPECT_EQ(Heard(), std::vector<std::string>{"Target.seen"});
    // The badge is off although sketch has not been viewed yet.
    EXPECT_FALSE(app->notification);
    Open("sketch");
    Open("photo");
    EXPECT_EQ(Count(), 1);
    // The repeated arrival puts a fresh copy in place of the viewed one, so the next view counts
    // as a first view and the event fires again.
    app->SendMediaFile("photo");
    Open("photo");
    EXPECT_EQ(Count(), 2);
}

TEST_F(Media, ANameNotReceivedOnlyLogsAndAnOpenViewerIgnoresAnother) {
    Start();
    app->SendMediaFile("photo");
    app->SendMediaFile("sketch");
    app->ViewMediaFile("plain");
    EXPECT_TRUE(Logged("no received picture is named \"plain\""));
    EXPECT_FALSE(Find("/Canvas/Media/viewer")->activeSelf());
    EXPECT_TRUE(app->notification);
    app->ViewMediaFile("photo");
    app->ViewMediaFile("sketch");
    Frames(2);
    EXPECT_EQ(app->currentMediaName(), "photo");
    EXPECT_EQ(Find("/Canvas/Media/viewer/header/name_text")->GetComponent<Text>()->text, "photo");
}

TEST_F(Media, ThePicturesFlagsSwitchTheDrawingLayerAndTheZoomTools) {
    Start();
    for (const char* name : {"sketch", "photo", "plain"}) app->SendMediaFile(name);
    Open("sketch");
    EXPECT_TRUE(drawing->enabled());
    EXPECT_TRUE(Find("/Canvas/Media/viewer/container/drawArea")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/Media/viewer/zoom_tools")->activeSelf());
    Open("photo");
    EXPECT_FALSE(drawing->enabled());
    EXPECT_FALSE(Find("/Canvas/Media/viewer/container/drawArea")->activeSelf());
    EXPECT_FALSE(Find("/Canvas/Media/viewer/container/toolbar")->activeSelf());
    EXPECT_TRUE(Find("/Canvas/Media/viewer/zoom_tools")->activeSelf());
    Open("plain");
    EXPECT_FALSE(Find("/Canvas/Media/viewer/zoom_tools")->activeSelf());
}

TEST_F(Media, TheWheelAndAPinchZoomWithinOneAndTheLargest) {
    Start();
    app->SendMediaFile("photo");
    Open("photo");
    // From zoom 1 a scroll of 15 would give 16 and stops at 10; -30 then stops at 1; 2 stays
    // within the range and gives 1 + 2 = 3.
    Input::AddScroll(15.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(app->zoomFactor(), 10.0f);
    Input::AddScroll(-30.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(app->zoomFactor(), 1.0f);
    Input::AddScroll(2.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(app->zoomFactor(), 3.0f);
    EXPECT_FLOAT_EQ(Find("/Canvas/Media/viewer/container/image")->transform()->localScale().x,
                    3.0f);

    // Two fingers 100 pixels apart move to 200 apart in one frame.
    Input::SetTouch(0, At(-50, 0));
    Input::SetTouch(1, At(50, 0));
    // The pinch is measured between frames, so both fingers need one frame at their starting
    // places. Moving 100 pixels further apart then adds 1 to the zoom: 3 + 1 = 4.
    Frames(1);
    const Vector3 before = ImagePosition();
    Input::SetTouch(0, At(-100, 0));
    Input::SetTouch(1, At(100, 0));
    Frames(1);
    EXPECT_NEAR(app->zoomFactor(), 4.0f, 1e-4f);
    EXPECT_EQ(ImagePosition(), before);
    Input::ReleaseTouch(0);
    Input::ReleaseTouch(1);
    Frames(1);
}

TEST_F(Media, AtZoomOneADragLeavesThePictureCentredAndZoomedInItPansAndGlides) {
    Start();
    app->SendMediaFile("photo");
    Open("photo");
    // At zoom 1 the limit has the factor 1 - 1 = 0, so the drag may not move the picture at all.
    Step(At(0, 0), true);
    for (int i = 1; i <= 5; ++i) Step(At(40.0f * i, 20.0f * i), true);
    Step(At(200, 100), false);
    EXPECT_EQ(ImagePosition(), Vector3::zero);

    app->SetZoomFactor(2.0f);
    Step(At(0, 0), true);
    Step(At(30, 0), true);
    EXPECT_NEAR(ImagePosition().x, 30.0f, 1e-3f);
    Step(At(30, 0), false);
    // Released, it goes on moving, each frame less far than the one before.
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Frames(1);
        xs.push_back(ImagePosition().x);
    }
    for (size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GT(xs[i], xs[i - 1]);
        if (i > 1) {
            EXPECT_LT(xs[i] - xs[i - 1], xs[i - 1] - xs[i - 2]);
        }
    }
    // Never past the limit: (2 - 1) x (600 - 300).
    Step(At(0, 0), true);
    Step(At(900, 0), true);
    Step(At(900, 0), false);
    Frames(5);
    EXPECT_NEAR(ImagePosition().x, 300.0f, 1e-3f);
    // Zoom carries over; a newly opened picture starts at the centre and takes it.
    Open("photo");
    EXPECT_NEAR(ImagePosition().x, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(app->zoomFactor(), 2.0f);
}

TEST_F(Media, StrokesFollowThePressHeldOnTheDrawArea) {
    Start();
    app->SendMediaFile("sketch");
    Open("sketch");
    // A tap: a dot of two equal points.
    Step(At(10, 20), true);
    Step(At(10, 20), false);
    ASSERT_EQ(drawing->strokeCount(), 1);
    EXPECT_EQ(Stroke(0)->positions, (std::vector<Vector3>{{10, 20, 0}, {10, 20, 0}}));
    EXPECT_EQ(drawing->currentLine(), nullptr);
    // Held still: nothing more; each frame with movement: one point.
    Step(At(-50, 0), true);
    Step(At(-50, 0), true);
    Step(At(-50, 0), true);
    EXPECT_EQ(Stroke(1)->positionCount(), 2);
    Step(At(-40, 5), true);
    Step(At(-30, 10), true);
    Step(At(-30, 10), false);
    EXPECT_EQ(Stroke(1)->positions.back(), Vector3(-30, 10, 0));
    // Two points come from the press and one from each of the two moves; the frames held still and
    // the release add none.
    EXPECT_EQ(Stroke(1)->positionCount(), 4);
    // A press on the toolbar over the draw area draws nothing.
    Step(At(0, -180), true);
    Step(At(20, -170), true);
    Step(At(20, -170), false);
    EXPECT_EQ(drawing->strokeCount(), 2);
}

TEST_F(Media, AStrokeLeftOffTheAreaGoesOnWhenADragComesBack) {
    Start();
    app->SendMediaFile("sketch");
    Open("sketch");
    Step(At(0, 0), true);
    Step(At(100, 0), true);
    Step(At(500, 0), true);  // off the area
    // The area ends at x = 300, so this release at 500 happens outside it and does not end the
    // stroke. The later release at 120, back inside, does.
    Step(At(500, 0), false);
    EXPECT_NE(drawing->currentLine(), nullptr);
    Step(At(500, 100), true);
    Step(At(120, 100), true);  // back in, held
    Step(At(120, 100), false);
    ASSERT_EQ(drawing->strokeCount(), 1);
    EXPECT_EQ(Stroke(0)->positions.back(), Vector3(120, 100, 0));
    EXPECT_EQ(drawing->currentLine(), nullptr);
}

TEST_F(Media, UndoClearAndTheEndOfDrawingLetGoOfTheirStroke) {
    Start();
    app->SendMediaFile("sketch");
    app->SendMediaFile("plain");
    Open("sketch");
    drawing->Undo();  // no strokes: nothing
    Step(At(0, 0), true);
    Step(At(10, 0), true);
    drawing->Undo();
    EXPECT_EQ(drawing->currentLine(), nullptr);
    // The button is still down, but the stroke it was drawing is gone, so these moves must not
    // bring it back or begin another.
    Step(At(20, 0), true);
    Step(At(30, 0), true);
    Step(At(30, 0), false);
    EXPECT_EQ(drawing->strokeCount(), 0);

    Step(At(0, 0), true);
    Step(At(0, 0), false);
    Step(At(50, 0), true);
    Step(At(60, 0), true);
    drawing->ClearBrushes();
    EXPECT_EQ(drawing->currentLine(), nullptr);
    Step(At(70, 0), true);
    Step(At(70, 0), false);
    EXPECT_EQ(drawing->strokeCount(), 0);

    // A stroke held when the viewer closes is over: the next picture's drag starts its own.
    Step(At(0, 0), true);
    Step(At(10, 10), true);
    app->CloseMediaFile();
    Frames(5);
    // The release comes after the viewer has closed, so closing itself has to let go of the
    // stroke.
    Pointer(At(10, 10), false);
    Open("plain");
    EXPECT_EQ(drawing->currentLine(), nullptr);
    Open("sketch");
    EXPECT_EQ(drawing->strokeCount(), 1);
    // Two points from the press at the centre and one from the move to (10, 10). The stroke is
    // still there after plain was shown in between, and the new drag below must not lengthen it.
    EXPECT_EQ(Stroke(0)->positionCount(), 3);
    Step(At(-10, 10), true);
    Step(At(-20, 10), true);
    Step(At(-20, 10), false);
    EXPECT_EQ(drawing->strokeCount(), 2);
    EXPECT_EQ(Stroke(0)->positionCount(), 3);
    // Ending the drawing hides the area but keeps the strokes, so the count stays at 2 through the
    // drag that follows.
    drawing->EndDrawing();
    EXPECT_FALSE(Find("/Canvas/Media/viewer/container/drawArea")->activeSelf());
    Step(At(0, 0), true);
    Step(At(5, 5), true);
    Step(At(5, 5), false);
    EXPECT_EQ(drawing->strokeCount(), 2);
}

TEST_F(Media, TheSavedNamesComeBackSeenInOrderAndTheSaveKeepsThem) {
    // Five saved entries leave two pictures: gone and 4 are logged with their places in the list,
    // and the second plain is dropped as a repeat.
    Start(R"({"level":0,"mediaFiles":["plain","gone",4,"photo","plain"]})");
    EXPECT_TRUE(Logged("save.dat: mediaFiles[1]: no picture is named \"gone\", skipped"));
    EXPECT_TRUE(Logged("save.dat: mediaFiles[2] is not a picture name, skipped"));
    EXPECT_EQ(Thumbnails(), (std::vector<std::string>{"plain", "photo"}));
    EXPECT_EQ(FrameOf(0), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(app->notification);
    Open("photo");
    EXPECT_TRUE(Heard().empty());
    app->SendMediaFile("sketch");
    GameManager::instance->SavePlayerData();
    const auto text = Storage::ReadAllText("save.dat");
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["mediaFiles"],
              nlohmann::json::parse(R"(["sketch","plain","photo"])"));
}

}  // namespace
}  // namespace quill::testing

namespace quill::testing {
namespace {

// Walks the whole tree, since a call can sit at any depth of a level file. value() works only on
// an object, hence the check before it. An object without a method reads as empty and adds
// nothing, but its members are still searched.
void CollectSent(const nlohmann::json& json, std::vector<std::string>& sent) {
    if (json.is_object()) {
        if (json.value("method", "") == "SendMediaFile") sent.push_back(json.value("arg", ""));
        for (auto& [key, value] : json.items()) CollectSent(value, sent);
    } else if (json.is_array()) {
        for (const auto& value : json) CollectSent(value, sent);
    }
}

// The bundled pictures: each has its picture file and a name of its own, and every picture a
// level sends is one of them.
TEST(MediaContent, EveryPictureHasItsFileAndEverySentNameIsAPicture) {
    const std::filesystem::path content = std::filesystem::path(QUILL_SOURCE_DIR) / "content";
    const auto previous = platform::Content::Root();
    platform::Content::SetRoot(content);
    platform::Log::Clear();
    const MediaAppData data = MediaAppData::Load("media.json");
    // Put back before the first ASSERT, which on failure would leave the test early with the root
    // still changed for later tests.
    platform::Content::SetRoot(previous);
    EXPECT_TRUE(platform::Log::Lines().empty()) << platform::Log::Lines().front();
    // With no pictures loaded, the loop below would check nothing and pass; the check that sent is
    // not empty guards the last loop in the same way.
    ASSERT_FALSE(data.mediaFiles.empty());
    std::set<std::string> names;
    for (const MediaFile& file : data.mediaFiles) {
        EXPECT_TRUE(names.insert(file.fileName).second) << "twice: " << file.fileName;
        EXPECT_TRUE(std::filesystem::exists(content / file.image)) << file.image;
    }
    std::vector<std::string> sent;
    // Each entry in the folder is parsed as JSON, so a file of another kind there makes the test
    // fail.
    for (const auto& entry : std::filesystem::directory_iterator(content / "levels")) {
        std::ifstream in(entry.path());
        CollectSent(nlohmann::json::parse(in), sent);
    }
    EXPECT_FALSE(sent.empty());
    for (const std::string& name : sent) EXPECT_TRUE(names.contains(name)) << name;
}

}  // namespace
}  // namespace quill::testing
