// The engine's half of the platform contract.
#include "engine/platform/Platform.h"

#include "engine/audio/Audio.h"
#include "engine/input/Gestures.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/World.h"

namespace engine {

// Install copies the device's facts into Application and hands its fingers, audio and haptics to
// the engine. The shared pointers are kept as members, so Uninstall can tell whether each device
// is still the one in use. The calls in between pass frames, drawing, pause and quit on to the
// World.
void Platform::Install() {
    ApplicationFacts& facts = Application::Facts();
    facts.persistentDataPath = DataFolder();
    facts.processorCount = ProcessorCount();
    ReportScreen();
    _fingers = Fingers();
    _audio = AudioOut();
    _haptics = HapticsOut();
    Gestures::SetSource(_fingers);
    // A null output is skipped, which leaves the device already set in place.
    if (_audio) Audio::SetDevice(_audio);
    if (_haptics) Haptics::SetDevice(_haptics);
    // The handler holds a bare this, so Uninstall has to clear it before the platform is
    // destroyed.
    Application::SetOpenURLHandler([this](const std::string& url) { return OpenURL(url); });
}

void Platform::ReportScreen() {
    const ScreenFacts screen = Screen();
    ApplicationFacts& facts = Application::Facts();
    facts.screenWidth = screen.width;
    facts.screenHeight = screen.height;
    facts.screenDpi = screen.dpi;
    facts.safeArea = screen.safeArea;
}

void Platform::AdvanceFrame(float realDelta, double realtimeNow) { World::Get().Step(realDelta, realtimeNow); }

void Platform::SetDrawHook(std::function<void()> draw) {
    World::Get().SetPhaseHandler(FramePhase::Render, std::move(draw));
}

void Platform::SendPause(bool paused) { World::Get().SendApplicationPause(paused); }

void Platform::SendQuit() { World::Get().SendApplicationQuit(); }

void Platform::Uninstall() {
    Application::SetOpenURLHandler(nullptr);
    // Only what this platform installed: a test or a bot may have put another device in since.
    if (Gestures::source() == _fingers.get()) Gestures::SetSource(nullptr);
    if (_audio && &Audio::Device() == _audio.get()) Audio::SetDevice(nullptr);
    if (_haptics && &Haptics::Device() == _haptics.get()) Haptics::SetDevice(nullptr);
    // Dropped last, since the comparisons above need these pointers.
    _fingers.reset();
    _audio.reset();
    _haptics.reset();
}

}  // namespace engine
