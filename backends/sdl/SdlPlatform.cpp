// Window, context, events and the frame loop.
#include "backends/sdl/SdlPlatform.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "backends/render/FrameBuilder.h"
#include "backends/sdl/ImGuiOverlay.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SdlAudioDevice.h"
#include "backends/sdl/SdlFingerSource.h"
#include "backends/sdl/SdlHaptics.h"
#include "backends/sdl/gl/GlRenderer.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/platform/DebugOverlay.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

constexpr double kMaxFrameDelta = 1.0 / 3;  // a stall (a dragged window) is not a jump in the game
constexpr int kDefaultFrameRate = 60;
// A scripted screenshot shows a settled frame: layouts, first-frame work and loading done.
constexpr int kScriptedShotMinFrames = 5;

[[noreturn]] void Fail(const std::string& what) { throw SdlPlatformError(what + ": " + SDL_GetError()); }

std::filesystem::path NextScreenshotName(const std::filesystem::path& folder) {
    std::error_code error;
    for (int n = 1;; ++n) {
        std::filesystem::path file = folder / ("screenshot-" + std::to_string(n) + ".png");
        if (!std::filesystem::exists(file, error)) return file;
    }
}

}  // namespace

struct SdlPlatform::Impl {
    SdlPlatform* platform = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_threadID mainThread = 0;
    uint64_t clockStart = 0;
    double clockFrequency = 1;

    render::FrameBuilder frame;
    std::unique_ptr<sdl::GlRenderer> gl;
    std::shared_ptr<SdlFingerSource> fingers = std::make_shared<SdlFingerSource>();
    std::shared_ptr<AudioDevice> audio;
    SdlAudioDevice* sdlAudio = nullptr;  // the same device when it is SDL's
    std::shared_ptr<SdlHaptics> haptics;
    std::unique_ptr<sdl::ImGuiOverlay> overlay;  // made when the debug overlay first opens

    bool quit = false;
    bool background = false;  // the system sent us away
    bool pauseSent = false;   // OnApplicationPause(true) went out and no return since
    int swapInterval = -2;    // the mode last asked of SDL (-2: none yet)
    bool vsyncWorks = false;
    std::optional<std::filesystem::path> screenshot;
    bool screenshotFailed = false;
    std::vector<uint8_t> pixels;
    std::vector<Uint32> watched;  // lifecycle events the watch handled, not yet seen in the queue

    // The loop's own state, kept here so that a driver inside Run can step frames too.
    bool running = false;
    double loopStart = 0;
    double lastFrame = 0;
    bool scriptedShotTaken = false;
    bool clockStarted = false;
    int64_t framesDrawn = 0;
    std::function<float()> frameDelta;  // empty: the clock decides each frame's delta

    // Pause and return must be handled the moment the system announces them: on a phone the
    // process may be frozen before the queue is read again. Off the main thread the engine is not
    // touched; the main loop sees the same event in the queue.
    static int Watch(void* self, SDL_Event* event) {
        auto& impl = *static_cast<Impl*>(self);
        const bool lifecycle = event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_DIDENTERFOREGROUND;
        if (lifecycle && SDL_ThreadID() == impl.mainThread) {
            impl.HandleLifecycle(*event);
            impl.watched.push_back(event->type);
        }
        return 1;
    }

    // The queue hands over the same events later, in the same order: those the watch handled
    // already are passed over once each.
    bool AlreadyHandled(const SDL_Event& event) {
        if (watched.empty() || watched.front() != event.type) return false;
        watched.erase(watched.begin());
        return true;
    }

    void HandleLifecycle(const SDL_Event& event) {
        if (event.type == SDL_APP_WILLENTERBACKGROUND) {
            background = true;
            SendPause(true);
        } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
            background = false;
            SendPause(false);
        }
    }

    void SendPause(bool paused) {
        if (paused == pauseSent) return;
        pauseSent = paused;
        if (sdlAudio) sdlAudio->SetPaused(paused);
        platform->SendPause(paused);
    }
};

// ---- set-up ----

SdlPlatform::SdlPlatform(SdlOptions options) : _impl(std::make_unique<Impl>()), _options(std::move(options)) {
    Impl& s = *_impl;
    s.platform = this;
    Application::Facts().productName = _options.productName;
    // Mouse and touch each report once: no touches made from the mouse, no mouse made from touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Keep the loop polling while a phone is in the background, so pause and quit are handled.
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) Fail("SDL cannot start");
    s.mainThread = SDL_ThreadID();
    s.clockStart = SDL_GetPerformanceCounter();
    s.clockFrequency = static_cast<double>(SDL_GetPerformanceFrequency());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const std::string title = _options.title.empty() ? Application::productName() : _options.title;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.windowWidth,
                                _options.windowHeight, flags);
    if (!s.window) {
        SDL_Quit();
        Fail("cannot open a window");
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        SDL_DestroyWindow(s.window);
        SDL_Quit();
        Fail("cannot make an OpenGL ES 3.0 context");
    }
    Log::Info("Drawing with {} on {}.", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));

    // Data and content folders.
    if (!_options.dataDir.empty()) {
        _dataFolder = _options.dataDir;
    } else if (char* pref = SDL_GetPrefPath("Orvo", Application::productName().c_str())) {
        _dataFolder = pref;
        SDL_free(pref);
    } else {
        _dataFolder = ".";
        Log::Warning("No per-user data folder ({}); saving into the working directory.", SDL_GetError());
    }
    std::error_code error;
    std::filesystem::create_directories(_dataFolder, error);
    if (error) Log::Error("Cannot make the data folder {}: {}", _dataFolder, error.message());
    if (!_options.contentDir.empty()) {
        _contentDir = _options.contentDir;
    } else {
        char* base = SDL_GetBasePath();
        _contentDir = FindContentDir(base ? base : ".");
        SDL_free(base);
    }

    // Renderer, font, input, sound, haptics, web pages.
    render::UseContent(s.frame, _contentDir);
    s.gl = std::make_unique<sdl::GlRenderer>(s.frame.textures(), _contentDir);
    s.gl->SetGlyphAtlas(s.frame.font());

    s.audio = SdlAudioDevice::Open();
    s.sdlAudio = dynamic_cast<SdlAudioDevice*>(s.audio.get());
    s.haptics = SdlHaptics::Open();
    Install();

    // Pause and return must be handled the moment the system announces them: on a phone the
    // process may be frozen before the queue is read again.
    SDL_AddEventWatch(&Impl::Watch, _impl.get());
}

SdlPlatform::~SdlPlatform() {
    Context::Scope scope(_context);
    Impl& s = *_impl;
    SDL_DelEventWatch(&Impl::Watch, _impl.get());
    // The engine's services let go of SDL's devices before SDL goes.
    Uninstall();
    s.sdlAudio = nullptr;
    s.audio.reset();
    s.haptics.reset();
    if (s.context) {
        SDL_GL_MakeCurrent(s.window, s.context);
        s.overlay.reset();
        s.gl->ReleaseResources();
        SDL_GL_DeleteContext(s.context);
    }
    if (s.window) SDL_DestroyWindow(s.window);
    SDL_Quit();
}

// ---- the screen ----

namespace {}  // namespace

ScreenFacts SdlPlatform::Screen() const {
    SDL_Window* window = _impl->window;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    ScreenFacts screen;
    screen.width = dw;
    screen.height = dh;
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    screen.dpi = display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0 ? dpi : 0;
    // The simulated insets, limited to the screen so the safe area never turns inside out.
    const SafeAreaInsets& in = _options.safeArea;
    const float left = std::min<float>(static_cast<float>(in.left), static_cast<float>(dw));
    const float right = std::min<float>(static_cast<float>(in.right), static_cast<float>(dw) - left);
    const float bottom = std::min<float>(static_cast<float>(in.bottom), static_cast<float>(dh));
    const float top = std::min<float>(static_cast<float>(in.top), static_cast<float>(dh) - bottom);
    screen.safeArea = {left, bottom, static_cast<float>(dw) - left - right, static_cast<float>(dh) - bottom - top};
    return screen;
}

int SdlPlatform::ProcessorCount() const { return std::max(1, SDL_GetCPUCount()); }
std::shared_ptr<FingerSource> SdlPlatform::Fingers() { return _impl->fingers; }
std::shared_ptr<AudioDevice> SdlPlatform::AudioOut() { return _impl->audio; }
std::shared_ptr<HapticDevice> SdlPlatform::HapticsOut() { return _impl->haptics; }

void SdlPlatform::ApplyScreen() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(_impl->window, &ww, &wh);
    SDL_GL_GetDrawableSize(_impl->window, &dw, &dh);
    _impl->fingers->SetScreen(ww, wh, dw, dh);
    ReportScreen();
}

double SdlPlatform::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - _impl->clockStart) / _impl->clockFrequency;
}

// ---- services ----

bool SdlPlatform::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Not opening '{}': only http and https addresses are opened.", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

std::filesystem::path FindContentDir(const std::filesystem::path& programDir) {
    std::error_code error;
    auto holds = [&error](const std::filesystem::path& dir) {
        const std::filesystem::path content = dir / "content";
        return std::filesystem::is_directory(content / "fonts", error) ||
               std::filesystem::is_directory(content / "sounds", error);
    };
    std::filesystem::path dir = programDir;
    for (int level = 0; level <= 4 && !dir.empty(); ++level) {
        if (holds(dir)) return dir / "content";
        if (dir == dir.parent_path()) break;
        dir = dir.parent_path();
    }
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (!error && holds(here)) return here / "content";
    return programDir / "content";
}

void SdlPlatform::RequestScreenshot(std::filesystem::path file) { _impl->screenshot = std::move(file); }

int SdlPlatform::rendererBuildCount() const { return _impl->gl->buildCount(); }

void SdlPlatform::SimulateContextLoss() {
    Impl& s = *_impl;
    SDL_GL_MakeCurrent(s.window, nullptr);
    SDL_GL_DeleteContext(s.context);  // every GL object goes with it
    s.gl->DropResources();
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) Fail("cannot make a new OpenGL ES context");
    // Before anything is made on the new context, so the overlay's farewell deletes none of it;
    // it is made again when next drawn.
    s.overlay.reset();
    s.swapInterval = -2;
    Log::Info("The GL context was replaced; the renderer rebuilds its objects.");
}

void SdlPlatform::Quit() { _impl->quit = true; }

void SdlPlatform::SetFrameDelta(std::function<float()> delta) { _impl->frameDelta = std::move(delta); }

// ---- the frame loop ----

int SdlPlatform::Run(const std::function<void()>& boot) {
    Context::Scope scope(_context);
    Impl& s = *_impl;
    ApplyScreen();
    if (_options.overlay) DebugOverlay::Get().SetOpen(true);
    SetDrawHook([&s] {
        if (s.background) return;
        s.gl->Draw(s.frame.Build(Application::screenWidth(), Application::screenHeight()));
    });
    // However the loop ends, even by an exception from the game, the world stops drawing through us.
    struct DetachRenderer {
        SdlPlatform& platform;
        ~DetachRenderer() { platform.SetDrawHook(nullptr); }
    } detach{*this};
    s.running = true;
    boot();
    while (StepFrame()) {
    }
    s.running = false;

    // Leaving: to the background first, so whatever saves on pause saves, then the quit itself.
    s.SendPause(true);
    SendQuit();
    return s.screenshotFailed ? 1 : 0;
}

bool SdlPlatform::StepFrame() {
    Context::Scope scope(_context);
    Impl& s = *_impl;
    if (!s.running) throw SdlPlatformError("StepFrame is called from inside Run (from boot or a frame), not before it");
    if (s.quit) return false;
    // The clock starts with the first frame, wherever it is stepped from: the time boot took
    // before it is not a frame of the game.
    if (s.framesDrawn == 0 && !s.clockStarted) {
        s.clockStarted = true;
        s.loopStart = s.lastFrame = Now();
    }
    SDL_Event event;
    DebugOverlay& overlay = DebugOverlay::Get();
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
            overlay.Toggle();
            continue;
        }
        if (overlay.open() && s.overlay && s.overlay->HandleEvent(event)) continue;
        if (s.fingers->HandleEvent(event) && event.type != SDL_WINDOWEVENT) continue;
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                s.quit = true;
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                if (!s.AlreadyHandled(event)) s.HandleLifecycle(event);
                // A phone may have taken the context while we were away.
                if (event.type == SDL_APP_DIDENTERFOREGROUND && SDL_GL_MakeCurrent(s.window, s.context) != 0)
                    SimulateContextLoss();
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) s.quit = true;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ApplyScreen();
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F12 && !event.key.repeat)
                    RequestScreenshot(NextScreenshotName(std::filesystem::path(_dataFolder) / "screenshots"));
                break;
            default:
                break;
        }
    }
    if (s.quit) return false;
    if (s.background) {
        SDL_WaitEventTimeout(nullptr, 100);
        s.lastFrame = Now();
        return true;
    }

    // Vsync where asked for and offered, otherwise our own pacing.
    const int target = Application::targetFrameRate();
    const int interval = target > 0 ? 0 : 1;
    if (interval != s.swapInterval) {
        s.swapInterval = interval;
        s.vsyncWorks = interval == 1 && SDL_GL_SetSwapInterval(1) == 0;
        if (interval == 0) SDL_GL_SetSwapInterval(0);
    }
    const double now = Now();
    const double delta =
        s.frameDelta ? static_cast<double>(s.frameDelta()) : std::min(now - s.lastFrame, kMaxFrameDelta);
    s.lastFrame = now;
    AdvanceFrame(static_cast<float>(delta), now);
    ++s.framesDrawn;
    if (overlay.open()) {
        if (!s.overlay) s.overlay = std::make_unique<sdl::ImGuiOverlay>(s.window, s.context);
        s.overlay->Draw();
    }

    if (_options.screenshotAfter && !s.scriptedShotTaken && now - s.loopStart >= *_options.screenshotAfter &&
        s.framesDrawn >= kScriptedShotMinFrames) {
        s.scriptedShotTaken = true;
        s.screenshot = _options.screenshotFile;
        s.quit = true;
    }
    if (s.screenshot) {
        const std::filesystem::path file = *s.screenshot;
        s.screenshot.reset();
        s.gl->ReadPixels(Application::screenWidth(), Application::screenHeight(), s.pixels);
        try {
            WriteScreenshotPng(file, Application::screenWidth(), Application::screenHeight(), s.pixels);
            Log::Info("Screenshot written to {}", file.string());
        } catch (const ScreenshotError& e) {
            Log::Error("{}", e.what());
            s.screenshotFailed = true;
        }
    }
    SDL_GL_SwapWindow(s.window);

    if (!s.vsyncWorks || target > 0) {
        const double frame = 1.0 / (target > 0 ? target : kDefaultFrameRate);
        const double wait = s.lastFrame + frame - Now();
        if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    return !s.quit;
}

bool SdlPlatform::screenshotFailed() const { return _impl->screenshotFailed; }

std::shared_ptr<FingerSource> SdlPlatform::fingerSource() const { return _impl->fingers; }

}  // namespace engine
