// The quillmire executable: the game in a window, or a headless run of a scenario.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/ContentChecker.h"
#include "platform/backend/desktop/DesktopApp.h"
#include "platform/backend/headless/ScenarioRunner.h"
#include "platform/services/Content.h"

using quill::ContentChecker;
using quill::platform::Content;
using quill::platform::DesktopApp;
using quill::platform::DesktopOptions;
using quill::platform::HeadlessOptions;
using quill::platform::ScenarioRunner;

namespace {

// Turns the command line into one of six runs: a content check, a headless scenario, headless
// frames, an offscreen screenshot, a scenario in the window, or normal play. The options are
// parsed first, then the screen size is checked, and then the first mode that matches in main
// returns its exit code. One options object is filled for both the headless and the desktop runs.
// Bad options or modes that exclude each other end with code 2 before anything is started.
bool ParseScreen(const std::string& text, HeadlessOptions& options) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        const int width = std::stoi(text.substr(0, x));
        const int height = std::stoi(text.substr(x + 1));
        // Both numbers are checked before either is stored, so a refused size leaves the options
        // as they were.
        if (width <= 0 || height <= 0) return false;
        options.screenWidth = width;
        options.screenHeight = height;
        return true;
    } catch (const std::exception&) {
        // std::stoi throws on text without a leading number and on values too large for an int:
        // "x720" gives an empty width and ends here.
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Quillmire: a first-person horror escape game"};
    DesktopOptions desktop;
    // A reference into desktop, not a copy: what the parser writes through it also reaches the
    // DesktopApp calls below.
    HeadlessOptions& options = desktop.run;
    bool headless = false, checkContent = false;
    std::string scenario, screen, screenshot, fonts;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--scenario", scenario,
                   "Scenario file to play (in the window, or headless with --headless)");
    app.add_option("--content", options.content, "Content folder (default: the bundled content/)");
    app.add_option("--data-dir", options.dataDir, "Persistent data folder and preferences");
    app.add_option("--scene", options.scene, "Scene file inside the content folder");
    app.add_option("--screen", screen,
                   "Screen size WxH (default: the window's; 1920x1080 headless and offscreen)");
    app.add_option("--dt", options.dt, "Seconds per scripted frame (default 1/60)")
        ->check(CLI::PositiveNumber);
    app.add_option("--seed", options.seed, "Random seed");
    app.add_option("--lang", options.lang, "Interface language code");
    app.add_option("--screenshot", screenshot,
                   "Render --frames frames offscreen, write the last one to this PNG and exit");
    app.add_option("--frames", options.frames, "Frames to run before the screenshot or exit");
    app.add_option("--fonts", fonts, "Folder of the DejaVu fonts (default: Debian's)");
    app.add_flag("--fullscreen", desktop.fullScreen, "Play full screen (F11 toggles)");
    app.add_flag("--check-content", checkContent,
                 "Check the content folder (keys, references, assets, levels): one line per "
                 "problem, exit 1 when there is any");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports a help request as a ParseError too; exit prints the text and returns 0 for
        // it, while real errors are all folded into 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    if (!screen.empty() && !ParseScreen(screen, options)) {
        std::fprintf(stderr, "--screen wants WxH, such as 1920x1080, not %s\n", screen.c_str());
        return 2;
    }
    if (!fonts.empty()) desktop.fonts = fonts;
    // Tested before the other modes, so --check-content wins over --headless, --scenario and
    // --screenshot.
    if (checkContent) {
        return ContentChecker::Run(
            options.content ? std::filesystem::path(*options.content) : Content::DefaultRoot(),
            options.scene.value_or("game.json"));
    }
    if (headless) {
        if (!screenshot.empty()) {
            std::fprintf(stderr, "--screenshot draws a picture: leave out --headless\n");
            return 2;
        }
        if (!scenario.empty()) return ScenarioRunner::Run(scenario, options);
        return ScenarioRunner::RunFrames(options);
    }
    if (!screenshot.empty()) {
        if (!scenario.empty()) {
            std::fprintf(stderr,
                         "--screenshot runs the scene for --frames frames, not a scenario\n");
            return 2;
        }
        desktop.screenshot = screenshot;
        return DesktopApp::Screenshot(desktop);
    }
    if (!scenario.empty()) return DesktopApp::RunScenario(scenario, desktop);
    // Set only for normal play; scenario and screenshot runs have returned by now.
    desktop.rememberWindow = true;
    return DesktopApp::Play(desktop);
}
