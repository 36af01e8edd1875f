// The desktop and phone platform: an SDL window with an OpenGL ES 3.0 context, the real clock, the
// frame loop, mouse and touch, audio output, haptics, the data folder, web pages and screenshots.
//
//     int main(int argc, char** argv) {
//         engine::SdlPlatform platform(engine::SdlOptions::Parse(argc, argv));
//         return platform.Run([] { /* make the first scene */ });
//     }
//
// Application pause and quit follow the system: going to the background sends
// OnApplicationPause(true), coming back OnApplicationPause(false); closing the window first sends
// the application to the background (so the save store writes) and then OnApplicationQuit.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/SdlOptions.h"
#include "engine/core/Context.h"
#include "engine/platform/OpenableUrl.h"
#include "engine/platform/Platform.h"

namespace engine {

class FingerSource;

// SDL, the window or the GL context could not be made; the message carries SDL's reason.
class SdlPlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlPlatform : public Platform {
public:
    // Makes the engine context the platform runs, opens the window and its GL context, installs
    // fingers, audio, haptics and web pages into the engine and reports the screen, safe area,
    // density and data folder into Application.
    explicit SdlPlatform(SdlOptions options = {});
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // Calls boot once, then runs frames until the window closes or Quit is called. Returns 0, or
    // 1 when a scripted screenshot could not be written.
    int Run(const std::function<void()>& boot);
    // One frame of the loop: events, the world's step with drawing, screenshots, the swap and the
    // pacing. Run calls it; so may a driver that owns the timeline for a while (a bot that plays
    // from inside boot, stepping until it is done). Returns false, without stepping, once the
    // window has closed or Quit was called; Run then ends as soon as boot returns. Called outside
    // Run it throws SdlPlatformError: there is no renderer attached to draw with.
    bool StepFrame();
    // Whether a screenshot (scripted, requested or F12) could not be written.
    bool screenshotFailed() const;
    // The mouse-and-touch source the platform installs into Gestures. A program that gives
    // Gestures another source for a while (a bot's scripted fingers) hands this one back after.
    std::shared_ptr<FingerSource> fingerSource() const;
    // Ends the loop after the current frame, the same way as closing the window.
    void Quit();
    // Each frame advances by what delta returns instead of the clock's reading (a replay plays
    // the recorded deltas); the pacing still follows the clock. Empty: the clock again.
    void SetFrameDelta(std::function<float()> delta);

    // Writes the next drawn frame to a PNG file (F12 does this into the data folder).
    void RequestScreenshot(std::filesystem::path file);
    // Throws the GL context away and makes a new one, as a phone may do in the background; the
    // renderer rebuilds every GL object on the next frame.
    void SimulateContextLoss();
    // How many times the renderer has made its GL objects (1 until a context is lost).
    int rendererBuildCount() const;

    const SdlOptions& options() const { return _options; }
    const std::filesystem::path& contentDir() const { return _contentDir; }

    double Now() const override;
    bool HasWindow() const override { return true; }
    // The drawable size in pixels, the display's density and the simulated insets of --safe-area.
    ScreenFacts Screen() const override;
    int ProcessorCount() const override;
    std::string DataFolder() const override { return _dataFolder; }
    std::shared_ptr<FingerSource> Fingers() override;
    std::shared_ptr<AudioDevice> AudioOut() override;
    std::shared_ptr<HapticDevice> HapticsOut() override;
    // Only http and https pages, through the system's browser (never a shell).
    bool OpenURL(const std::string& url) override;

    Context& context() { return _context; }

private:
    // The window's size reached the fingers and Application.
    void ApplyScreen();

    struct Impl;
    Context _context;  // first: made before and dropped after everything the platform installs
    std::unique_ptr<Impl> _impl;
    SdlOptions _options;
    std::string _dataFolder;
    std::filesystem::path _contentDir;
};

// The content folder for a program at programDir: the first of programDir, its parents (up to
// four levels) and the working directory that holds a "content" folder with fonts or sounds.
std::filesystem::path FindContentDir(const std::filesystem::path& programDir);

}  // namespace engine
