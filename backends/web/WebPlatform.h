// The browser platform: a WebGL 2 canvas sized to the page with the device pixel ratio, the safe
// area from CSS env(safe-area-inset-*), touches and the mouse as fingers, frames on the browser's
// animation frame, the data folder on IndexedDB, sound through Web Audio, web pages in a new tab,
// the vibration API.
//
//     int main() {
//         auto* platform = new engine::WebPlatform({});  // lives as long as the page
//         platform->Start([] { /* make the first scene */ });
//     }
//
// The page hidden (another tab, the phone's home screen, the tab closing) is going to the
// background: OnApplicationPause(true), so the save store writes; shown again is the return.
// The data folder's files reach IndexedDB after every write and are journaled synchronously in
// localStorage until they have (see DataFolder.js), so a tab closed or reloaded at any moment keeps
// the last save, even one whose database write was cut short.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Context.h"
#include "engine/platform/Platform.h"

namespace engine {

class WebFingerSource;
class WebHaptics;

struct WebOptions {
    std::string canvas = "#canvas";  // the CSS selector of the canvas the game draws on
    std::string productName = "Game";
    // Where the page's JavaScript mounts the IndexedDB folder before main runs (DataFolder.js).
    std::string dataFolder = "/data";
    std::string contentDir = "/content";
};

class WebPlatform : public Platform {
public:
    // Makes the engine context, the WebGL 2 context on the canvas and the renderer, installs the
    // services and registers for the page's events. Throws std::runtime_error when the browser
    // offers no WebGL 2.
    explicit WebPlatform(WebOptions options);
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // Calls boot once, then runs a frame on every animation frame for as long as the page lives.
    // Returns at once: the browser drives the frames from then on.
    void Start(std::function<void()> boot);

    double Now() const override;
    bool HasWindow() const override { return true; }
    // The canvas in device pixels, the safe area inside the page's insets.
    ScreenFacts Screen() const override;
    int ProcessorCount() const override;
    std::string DataFolder() const override { return _options.dataFolder; }
    std::shared_ptr<FingerSource> Fingers() override;
    // Web Audio (WebAudioDevice), or the silent device where the browser has none.
    std::shared_ptr<AudioDevice> AudioOut() override;
    std::shared_ptr<HapticDevice> HapticsOut() override;
    // Only http and https pages, in a new tab without access back to this one.
    bool OpenURL(const std::string& url) override;

    // The page's pagehide (true) and its return from the back-forward cache (false): going to the
    // background and back, as the visibility change is.
    void SetPageHidden(bool hidden);

    // CSS pixels in one device pixel of the canvas (1 / the device pixel ratio).
    double CssPerPixel() const;

    Context& context() { return _context; }
    const WebOptions& options() const { return _options; }

private:
    struct Impl;
    static int Frame(double time, void* self);
    // The canvas follows its CSS size times the device pixel ratio; fingers and Application hear.
    void ApplyScreen();
    void SetHidden(bool hidden);

    Context _context;  // first: made before and dropped after everything the platform installs
    WebOptions _options;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
