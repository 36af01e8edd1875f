// The contract between the engine and a platform: everything a port implements, and the calls it
// makes into the engine. backends/headless (tests, bots, tools) and backends/sdl (desktop and
// phone window) implement exactly this; backends/template is a copy with every function stubbed,
// the place a new port starts.
//
// The life of a platform:
//   1. Make the engine context first (a member declared before everything else), so the platform
//      reports into it and everything it installs goes with it.
//   2. Open what the device has, then call Install(): it reports the screen, safe area, density,
//      processor count and data folder into Application, and hands the fingers, audio output,
//      haptics and the web-page opener to the engine.
//   3. Every frame: poll the device's events, then AdvanceFrame(realDelta, Now()). The engine advances time,
//      reads the fingers, runs components, routines and tweens, then calls the draw hook.
//   4. On a resize or a rotation: ReportScreen(). Going to the background and back:
//      SendPause(true) / SendPause(false); the save store writes on the first. Closing: SendPause(true)
//      then SendQuit().
//   5. Before the platform's devices close: Uninstall(), so nothing in the engine calls them again.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"

namespace engine {

class AudioDevice;
class FingerSource;
class HapticDevice;

// The device's screen as the platform measures it, in pixels.
struct ScreenFacts {
    int width = 1080;
    int height = 1920;
    float dpi = 0;                    // 0 when the screen reports none
    Rect safeArea{0, 0, 1080, 1920};  // origin bottom-left; the whole screen when there is no notch
};

class Platform {
public:
    virtual ~Platform() = default;

    // ---- What a platform provides ----

    // Seconds of real time since the program started; only ever grows.
    virtual double Now() const = 0;
    // Whether a window is shown (false for the headless backend).
    virtual bool HasWindow() const = 0;
    // The screen and its safe area, as of now.
    virtual ScreenFacts Screen() const = 0;
    // Processors the game may use (frame-rate choice); at least 1.
    virtual int ProcessorCount() const = 0;
    // Writable folder for the save file and preferences; it exists once Install has run.
    virtual std::string DataFolder() const = 0;
    // Touches and the mouse as fingers; null when the device has none.
    virtual std::shared_ptr<FingerSource> Fingers() = 0;
    // Where mixed sound goes; null for silence.
    virtual std::shared_ptr<AudioDevice> AudioOut() = 0;
    // Vibration; null when the device cannot vibrate.
    virtual std::shared_ptr<HapticDevice> HapticsOut() = 0;
    // Opens a web page in the system's browser: http and https only, never through a shell.
    virtual bool OpenURL(const std::string& url) = 0;

protected:
    // ---- What a platform calls ----

    // Reports the device into Application and installs fingers, audio, haptics and the web-page
    // opener into the current context.
    void Install();
    // The screen changed size, orientation or safe area.
    void ReportScreen();
    // One frame of the engine, drawing included (through the draw hook): realDelta seconds since
    // the last frame, realtimeNow the clock's reading for this one.
    void AdvanceFrame(float realDelta, double realtimeNow);
    // What drawing a frame means on this platform; empty for none.
    void SetDrawHook(std::function<void()> draw);
    void SendPause(bool paused);
    void SendQuit();
    // Takes back what Install handed over.
    void Uninstall();

private:
    std::shared_ptr<FingerSource> _fingers;
    std::shared_ptr<AudioDevice> _audio;
    std::shared_ptr<HapticDevice> _haptics;
};

}  // namespace engine
