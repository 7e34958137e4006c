// quill_room_shots: every room of the game at a quality level, drawn offscreen from its
// "Player Start" with the flashlight on; one picture per room and a contact sheet of them all,
// each tile labelled with the level's number and room. `make screenshots` runs it:
//   SDL_VIDEODRIVER=offscreen quill_room_shots --content content --out build/screenshots
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ContactSheet.h"
#include "exploration/RoomView.h"
#include "platform/backend/desktop/DesktopApp.h"
#include "platform/backend/desktop/FontLibrary.h"
#include "platform/backend/desktop/PictureFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/render/Screen.h"
#include "platform/services/Content.h"
#include "platform/services/Preferences.h"
#include "platform/services/Storage.h"

using namespace quill::platform;
using quill::RoomView;
using quill::tools::ContactSheet;

namespace {

// An encoding failure is printed with the file's name and returned as false, which main turns into
// a failing exit code.
bool WritePng(const PictureFile& picture, const std::filesystem::path& file) {
    std::string error;
    const auto png = picture.EncodePng(false, &error);
    if (!png) {
        std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
        return false;
    }
    std::ofstream(file, std::ios::binary) << *png;
    return true;
}

// Splits at the first 'x', so "1280x720" gives 1280 and 720. Text that is no number or does not
// fit an int makes std::stoi throw, which becomes false, as do zero and negative sizes. The
// outputs may already be changed when it returns false.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        width = std::stoi(text.substr(0, x));
        height = std::stoi(text.substr(x + 1));
    } catch (const std::exception&) {
        return false;
    }
    return width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Draws every room from its Player Start with the flashlight on, and a contact sheet"};
    std::string content = Content::DefaultRoot().string(), out = "build/screenshots";
    std::string scene = "game.json", size = "1280x720", tile = "640x360";
    int quality = 1, frames = 3, columns = 4;
    app.add_option("--content", content, "Content folder (default: the bundled content/)");
    app.add_option("--scene", scene, "Scene file inside the content folder");
    app.add_option("--out", out, "Folder for the pictures and contact_sheet.png");
    app.add_option("--size", size, "Size of each room's picture, WxH");
    app.add_option("--tile", tile, "Size of a room's tile on the contact sheet, WxH");
    // The range checks run during parsing, so values outside them end the program before any room
    // is loaded.
    app.add_option("--quality", quality, "Render quality: 0 Low, 1 Default")
        ->check(CLI::Range(0, 1));
    app.add_option("--frames", frames, "Frames drawn in each room before its picture")
        ->check(CLI::Range(1, 600));
    app.add_option("--columns", columns, "Tiles in a row of the contact sheet")
        ->check(CLI::Range(1, 16));
    // The macro returns from main by itself for --help and for bad options, with the library's
    // exit code.
    CLI11_PARSE(app, argc, argv);
    int width = 0, height = 0, tileWidth = 0, tileHeight = 0;
    if (!ParseSize(size, width, height) || !ParseSize(tile, tileWidth, tileHeight)) {
        std::fprintf(stderr, "--size and --tile want WxH, such as 1280x720\n");
        return 2;
    }

    std::string error;
    // Levels are listed before the app starts or a folder is touched, so a bad scene ends the run
    // with nothing created or deleted.
    const auto levels = RoomView::Levels(content, scene, &error);
    if (levels.empty()) {
        std::fprintf(stderr, "%s\n", error.empty() ? "no levels" : error.c_str());
        return 2;
    }
    // An absolute path keeps later writes in the same place even if the working directory changes.
    const std::filesystem::path folder = std::filesystem::absolute(out);
    std::filesystem::create_directories(folder);
    const std::filesystem::path data = folder / "data";
    // The run's storage folder is emptied first, so data left by an interrupted run cannot affect
    // the pictures; it is removed again at the end.
    std::filesystem::remove_all(data);

    Log::SetEcho(false);
    Content::SetRoot(content);
    Storage::SetDataFolder(data);
    Preferences::Reset();
    // A constant seed starts the random sequence from the same state on each run.
    Random::InitState(1);
    if (!DesktopApp::Start(DesktopOptions{}, DesktopApp::Mode::offscreen, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    Screen::SetResolution(width, height);

    ContactSheet sheet(columns, tileWidth, tileHeight);
    int failed = 0;
    for (const RoomView::Level& level : levels) {
        const std::string label = std::to_string(level.number) + "  " + level.name;
        // Declared inside the loop so that a room that cannot be entered leaves it empty; Add then
        // makes a black tile with the label, and the other rooms keep their places on the sheet.
        PictureFile picture;
        if (RoomView::Enter(level.number, quality, &error, scene)) {
            // The game's resolution keeper sets a size of its own at the start.
            Screen::SetResolution(width, height);
            // Time moves in fixed steps rather than by the clock, so the default 3 frames are 0.05
            // seconds of game time however slow the drawing is.
            for (int i = 0; i < frames; ++i) Engine::Frame(1.0f / 60.0f);
            picture.rgba = DesktopApp::ReadScreen(&picture.width, &picture.height);
            // Level numbers are padded to two digits, as in level03.png, so that the files sort in
            // level order up to 99.
            char name[32];
            std::snprintf(name, sizeof name, "level%02d.png", level.number);
            if (!WritePng(picture, folder / name)) ++failed;
            std::printf("%s: %s\n", name, level.name.c_str());
        } else {
            std::fprintf(stderr, "level %d (%s): %s\n", level.number, level.name.c_str(),
                         error.c_str());
            ++failed;
        }
        sheet.Add(picture, label);
    }
    // The rooms are finished, but the desktop app stays up until the labels are drawn and the
    // fonts closed.
    Engine::Shutdown();

    FontLibrary fonts;
    if (!fonts.Open(std::nullopt, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        DesktopApp::Stop();
        return 2;
    }
    // The composed sheet holds its own pixels, so it can be written after the fonts and the app
    // are gone.
    const PictureFile composed = sheet.Compose(fonts);
    fonts.Close();
    DesktopApp::Stop();
    std::filesystem::remove_all(data);
    if (!WritePng(composed, folder / "contact_sheet.png")) return 1;
    std::printf("%s\n", (folder / "contact_sheet.png").string().c_str());
    // Failed rooms do not stop the run but still make it end with 1; the set-up failures above
    // return 2.
    return failed == 0 ? 0 : 1;
}
