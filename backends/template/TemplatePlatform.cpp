// The stubbed platform: a port replaces each body with the device's calls.
#include "backends/template/TemplatePlatform.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

TemplatePlatform::TemplatePlatform() {
    // Open the window and the drawing context here. Then report the device and hand over the
    // services; from now on the engine may call every function below.
    Install();
    // The draw hook runs once per frame after the game's updates: build the draw list from the
    // scene and the interface, submit it to the GPU (backends/render builds it for any renderer).
    SetDrawHook([] {});
}

TemplatePlatform::~TemplatePlatform() {
    Context::Scope scope(_context);
    SetDrawHook(nullptr);
    Uninstall();
    // Close the window, the audio device and the rest here, after the engine let go of them.
}

void TemplatePlatform::Frame() {
    Context::Scope scope(_context);
    // Poll the device's events here: feed touches to the finger source, call ReportScreen() on a
    // resize or rotation, SendPause(true/false) when the app leaves or returns to the foreground,
    // SendPause(true) then SendQuit() when it closes.
    _now += 1.0 / 60.0;  // a port reads its monotonic clock through Now()
    const double now = Now();
    // Long stalls (a debugger, the app frozen in the background) count as one short frame.
    const auto delta = static_cast<float>(std::min(now - _lastFrame, 0.25));
    _lastFrame = now;
    AdvanceFrame(delta, now);
    // Present the frame here (swap buffers), paced to Application::targetFrameRate().
}

// The monotonic clock in seconds since start; never goes back.
double TemplatePlatform::Now() const { return _now; }

// True when frames are shown to a person.
bool TemplatePlatform::HasWindow() const { return false; }

// The drawable size in pixels (not points), the density, and the safe area inside the notches and
// rounded corners with its origin at the bottom left.
ScreenFacts TemplatePlatform::Screen() const { return {}; }

// The processors the game may use; the frame rate is chosen from it.
int TemplatePlatform::ProcessorCount() const { return 1; }

// A folder the app may write that survives restarts and updates (the save file lives there).
std::string TemplatePlatform::DataFolder() const { return "."; }

// A FingerSource turning the device's touches (and a mouse as finger 0) into raw touches, each
// finger once per frame; null while there are none.
std::shared_ptr<FingerSource> TemplatePlatform::Fingers() { return nullptr; }

// An AudioDevice that the engine mixes into; null plays nothing.
std::shared_ptr<AudioDevice> TemplatePlatform::AudioOut() { return nullptr; }

// A HapticDevice for the vibration presets; null when the device has no motor.
std::shared_ptr<HapticDevice> TemplatePlatform::HapticsOut() { return nullptr; }

// Hand http and https addresses to the system's browser, never through a shell; refuse the rest.
bool TemplatePlatform::OpenURL(const std::string& url) {
    Log::Warning("This platform cannot open {} yet.", url);
    return false;
}

}  // namespace engine
