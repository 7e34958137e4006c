#include "platform/backend/desktop/DesktopApp.h"

#include "platform/backend/desktop/audio/DesktopAudio.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "platform/backend/desktop/ClipboardShareSheet.h"
#include "platform/backend/desktop/DesktopCameraBackend.h"
#include "platform/backend/desktop/DesktopInput.h"
#include "platform/backend/desktop/DesktopRenderer.h"
#include "platform/backend/desktop/DesktopScreenCapture.h"
#include "platform/backend/desktop/DesktopWindow.h"
#include "platform/backend/desktop/FontLibrary.h"
#include "platform/backend/desktop/PictureFile.h"
#include "platform/backend/desktop/TtfFontMetrics.h"
#include "platform/backend/desktop/ViewportFit.h"
#include "platform/backend/desktop/WindowMemory.h"
#include "platform/backend/headless/ScenarioRunner.h"
#include "platform/devicecam/DeviceCamera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/services/Application.h"
#include "platform/services/Content.h"
#include "platform/services/DesktopUrlOpener.h"
#include "platform/services/Preferences.h"
#include "platform/services/ScreenCapture.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/Storage.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/TouchScreenKeyboard.h"

namespace quill::platform {

namespace {

struct State {
    DesktopApp::Mode mode = DesktopApp::Mode::play;
    FontLibrary fonts;
    DesktopWindow window;
    std::unique_ptr<DesktopRenderer> renderer;
    DesktopInput input;
    // The screen size last taken from the window: while the game keeps it, it follows the
    // window; once the game sets its own resolution, the window only scales the picture.
    int followedWidth = 0, followedHeight = 0;
    bool seenFullScreen = false;
};

std::unique_ptr<State>& state() {
    static std::unique_ptr<State> s;
    return s;
}

void SaveScreenshots(State& s) {
    const auto requests = DesktopScreenCapture::TakePending();
    if (requests.empty()) return;
    const auto& buffers = s.renderer->presented();
    const auto pixels = buffers.ReadScreen();
    for (const std::string& file : requests)
        DesktopScreenCapture::Save(file, pixels, buffers.width(), buffers.height());
}

void FollowWindow(State& s) {
    const Vector2 drawable = s.window.drawableSize();
    const int width = static_cast<int>(drawable.x), height = static_cast<int>(drawable.y);
    if (width <= 0 || height <= 0) return;
    const bool following =
        Screen::width() == s.followedWidth && Screen::height() == s.followedHeight;
    if (!following) return;
    Screen::SetResolution(width, height, s.window.fullScreen());
    s.followedWidth = width;
    s.followedHeight = height;
}

// A resolution the game chose below the window's is its world's: the frame is finished at the
// size the window shows it, so that the UI stays sharp. Offscreen there is no window to fill.
void ShowAtWindowSize(State& s) {
    if (s.mode == DesktopApp::Mode::offscreen) return;
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Rect shown = ViewportFit::Letterbox(screen, s.window.drawableSize());
    s.renderer->SetOutputSize(static_cast<int>(shown.width), static_cast<int>(shown.height));
}

// The render stage of every frame, whoever drives the frames.
void RenderStage() {
    State* s = state().get();
    if (!s || !s->renderer) return;
    if (s->mode == DesktopApp::Mode::scripted) s->input.Pump(s->window, false);
    ShowAtWindowSize(*s);
    if (!s->renderer->DrawFrame(Time::unscaledDeltaTime())) return;
    SaveScreenshots(*s);
    if (s->mode != DesktopApp::Mode::offscreen) {
        const auto& buffers = s->renderer->presented();
        s->window.Present(buffers.screen(), buffers.width(), buffers.height());
    }
}

void JoinFrameLoop() {
    static bool joined = false;
    if (joined) return;
    joined = true;
    Engine::AddStage(FrameStage::Render, RenderStage);
}

void UseDesktopServices(DesktopApp::Mode mode) {
    Application::SetPlatform("Desktop");
    ScreenCapture::SetBackend(std::make_unique<DesktopScreenCapture>());
    // Typing goes through the physical keyboard; nothing covers the screen.
    TouchScreenKeyboard::heightFraction = 0.0f;
    // Links and shares leave the game, and the webcam streams, only for a player; scripted and
    // offscreen runs keep the generated camera pictures, so they play alike on every machine.
    if (mode != DesktopApp::Mode::play) return;
    UrlOpener::SetBackend(std::make_unique<DesktopUrlOpener>());
    ShareSheet::SetBackend(std::make_unique<ClipboardShareSheet>());
    DeviceCamera::SetBackend(std::make_unique<DesktopCameraBackend>());
}

void UseHeadlessServices() {
    Application::SetPlatform("Headless");
    ScreenCapture::SetBackend(nullptr);
    TouchScreenKeyboard::heightFraction = 0.4f;
    UrlOpener::SetBackend(nullptr);
    ShareSheet::SetBackend(nullptr);
    DeviceCamera::SetBackend(nullptr);
}

bool StartLibraries(std::string* error) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        *error = std::string("SDL cannot start: ") + SDL_GetError();
        return false;
    }
    // Without the controller subsystem the game plays on with the mouse and keyboard.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info("Gamepad: controllers are not available: {}", SDL_GetError());
    if (TTF_Init() != 0) {
        *error = std::string("SDL2_ttf cannot start: ") + TTF_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return true;
}

// SDL's video stays up to the end of the process, like the GL driver it holds.
void StopLibraries() {
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
}

// The command line's content, data folder, preferences, seed and language, as a headless run
// boots them.
void Boot(const HeadlessOptions& options) {
    if (options.content) Content::SetRoot(*options.content);
    Storage::SetDataFolder(options.dataDir ? std::filesystem::path(*options.dataDir)
                                           : Storage::DefaultDataFolder());
    Preferences::Reset();
    if (options.lang) Preferences::SetString("lang", *options.lang);
    Random::InitState(options.seed.value_or(1));
}

}  // namespace

// Builds with the leak checker: the system's GL driver, its compiler and the desktop bus keep
// allocations for the life of the process, which are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:swrast_dri.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libLLVM\n"
           "leak:libglapi.so\n"
           "leak:libfontconfig.so\n";
}
// Quietly: the last line a scenario run writes to standard error is its summary.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

bool DesktopApp::Start(const DesktopOptions& options, Mode mode, std::string* error) {
    Stop();
    if (mode != Mode::play) SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (mode == Mode::offscreen && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!StartLibraries(error)) {
        StopLibraries();
        return false;
    }
    auto s = std::make_unique<State>();
    s->mode = mode;
    if (!s->fonts.Open(options.fonts, error)) {
        StopLibraries();
        return false;
    }
    DesktopWindow::Settings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fullScreen = options.fullScreen && mode == Mode::play;
    settings.hidden = mode == Mode::offscreen;
    settings.vsync = mode == Mode::play;
    settings.remembered = options.windowBounds;
    if (!s->window.Open(settings, error)) {
        *error = "Desktop: " + *error;
        s->fonts.Close();
        StopLibraries();
        return false;
    }
    s->renderer = std::make_unique<DesktopRenderer>(s->fonts);
    if (!s->renderer->Init(error)) {
        *error = "Desktop: " + *error;
        s->renderer.reset();
        s->window.Close();
        s->fonts.Close();
        StopLibraries();
        return false;
    }
    FontMetrics::SetCurrent(std::make_shared<TtfFontMetrics>(s->fonts));
    if (mode != Mode::offscreen) {
        SDL_DisplayMode display;
        if (SDL_GetDesktopDisplayMode(0, &display) == 0)
            Screen::SetDisplay({display.w, display.h, display.refresh_rate});
    }
    UseDesktopServices(mode);
    SDL_StopTextInput();
    state() = std::move(s);
    JoinFrameLoop();
    return true;
}

void DesktopApp::Stop() {
    std::unique_ptr<State>& s = state();
    if (!s) return;
    UseHeadlessServices();
    FontMetrics::SetCurrent(nullptr);
    s->renderer.reset();
    s->window.Close();
    s->fonts.Close();
    s.reset();
    StopLibraries();
}

bool DesktopApp::started() {
    return state() != nullptr;
}

DesktopRenderer* DesktopApp::renderer() {
    return state() ? state()->renderer.get() : nullptr;
}

std::string DesktopApp::driver() {
    return state() ? state()->window.driver() : std::string();
}

std::vector<std::uint8_t> DesktopApp::ReadScreen(int* width, int* height) {
    if (!state()) return {};
    const auto& buffers = state()->renderer->presented();
    if (width) *width = buffers.width();
    if (height) *height = buffers.height();
    return buffers.ReadScreen();
}

int DesktopApp::Play(const DesktopOptions& options) {
    std::string error;
    // The preferences before the window: they hold where the player left it.
    Boot(options.run);
    DesktopOptions opened = options;
    const std::optional<WindowMemory::Geometry> remembered =
        options.rememberWindow ? WindowMemory::Read() : std::nullopt;
    if (remembered) {
        opened.fullScreen = options.fullScreen || remembered->fullScreen;
        opened.windowBounds = remembered->bounds;
    }
    if (!Start(opened, Mode::play, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    State& s = *state();
    // The area it last had as a window: what a full-screen quit stores for the next start.
    std::optional<Rect> windowed = opened.windowBounds;
    if (options.run.screenWidth && options.run.screenHeight) {
        Screen::SetResolution(*options.run.screenWidth, *options.run.screenHeight,
                              options.fullScreen);
    } else {
        const Vector2 drawable = s.window.drawableSize();
        s.followedWidth = static_cast<int>(drawable.x);
        s.followedHeight = static_cast<int>(drawable.y);
        Screen::SetResolution(s.followedWidth, s.followedHeight, s.window.fullScreen());
    }
    s.seenFullScreen = Screen::fullScreen();
    Log::Info("Desktop: {}", s.window.driver());
    if (!Engine::LoadScene(options.run.scene.value_or("game.json"), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        Stop();
        return 2;
    }
    // Without a sound device the game plays on in silence (one log line says so).
    DesktopAudio::Start();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (true) {
        const DesktopInput::WindowEvents events = s.input.Pump(s.window, true);
        if (events.quit || Application::quitRequested()) break;
        if (!s.window.fullScreen()) windowed = s.window.bounds();
        if (events.toggleFullScreen) {
            s.window.SetFullScreen(!s.window.fullScreen());
            FollowWindow(s);
            Screen::SetResolution(Screen::width(), Screen::height(), s.window.fullScreen());
            s.seenFullScreen = Screen::fullScreen();
        }
        if (Screen::fullScreen() != s.seenFullScreen) {
            // The game asked for full screen (or a window) with its resolution.
            s.seenFullScreen = Screen::fullScreen();
            s.window.SetFullScreen(s.seenFullScreen);
        }
        if (events.resized || events.toggleFullScreen) FollowWindow(s);
        const Uint64 now = SDL_GetPerformanceCounter();
        const float delta = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        s.input.BeforeFrame(static_cast<float>(static_cast<double>(now) / frequency));
        // A stall (a dragged window, a breakpoint) is not a leap in game time.
        Engine::Frame(std::clamp(delta, 0.0f, 0.1f));
        DesktopAudio::Update();
        if (const int rate = Time::targetFrameRate(); rate > 0) {
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            const double wait = 1.0 / rate - spent;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    if (options.rememberWindow) WindowMemory::Write({windowed, s.window.fullScreen()});
    DesktopAudio::Stop();
    Engine::Shutdown();
    Stop();
    return 0;
}

int DesktopApp::Screenshot(const DesktopOptions& options) {
    std::string error;
    if (!options.screenshot) return 2;
    if (!Start(options, Mode::offscreen, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const int code = ScenarioRunner::RunFrames(options.run);
    if (code != 0) {
        Stop();
        return code;
    }
    PictureFile picture;
    picture.rgba = ReadScreen(&picture.width, &picture.height);
    const auto png = picture.EncodePng(false, &error);
    Stop();
    if (!png) {
        std::fprintf(stderr, "%s: cannot encode the picture: %s\n", options.screenshot->c_str(),
                     error.c_str());
        return 1;
    }
    std::ofstream out(*options.screenshot, std::ios::binary | std::ios::trunc);
    out.write(png->data(), static_cast<std::streamsize>(png->size()));
    if (!out) {
        std::fprintf(stderr, "%s: cannot write the picture\n", options.screenshot->c_str());
        return 1;
    }
    return 0;
}

int DesktopApp::RunScenario(const std::string& scenarioFile, const DesktopOptions& options) {
    std::string error;
    if (!Start(options, Mode::scripted, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::fprintf(stderr, "0 passed, 0 failed\n");
        return 2;
    }
    const int code = ScenarioRunner::Run(scenarioFile, options.run);
    Stop();
    return code;
}

}  // namespace quill::platform
