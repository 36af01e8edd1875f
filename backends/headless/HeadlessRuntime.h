// The headless backend: no window, a fixed time step and a clock that advances only with frames,
// so every test and bot run is deterministic. It owns the engine context it runs: making a runtime
// starts a fresh world, dropping it ends that world.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/platform/Platform.h"

namespace engine {

struct HeadlessSettings {
    float fixedDelta = 1.0f / 60.0f;
    std::string dataFolder = ".";
    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDpi = 0;
    int processorCount = 4;
    std::string productName = "House";
};

class HeadlessRuntime : public Platform {
public:
    // Makes the data folder (and its parents) when it does not exist; throws std::runtime_error
    // naming the folder when it cannot be made.
    explicit HeadlessRuntime(HeadlessSettings settings = {});
    ~HeadlessRuntime() override;
    HeadlessRuntime(const HeadlessRuntime&) = delete;
    HeadlessRuntime& operator=(const HeadlessRuntime&) = delete;

    // Reports other settings into the same context: another screen or device, the same world. The
    // new data folder is made as by the constructor.
    void Reconfigure(HeadlessSettings settings);

    void Step();
    void RunFrames(int frames);
    void RunFor(double seconds);  // frames until at least this much real time has passed
    // Steps until the condition holds (checked before each frame); false when the timeout in real
    // seconds passed first.
    bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);

    float fixedDelta() const { return _settings.fixedDelta; }
    void SetFixedDelta(float delta) { _settings.fixedDelta = delta; }

    Context& context() { return _context; }
    double Now() const override { return _now; }
    bool HasWindow() const override { return false; }
    ScreenFacts Screen() const override;
    int ProcessorCount() const override { return _settings.processorCount; }
    std::string DataFolder() const override { return _settings.dataFolder; }
    // No device of its own: a test or a bot installs scripted fingers, recording haptics or a
    // mixing device itself.
    std::shared_ptr<FingerSource> Fingers() override { return nullptr; }
    std::shared_ptr<AudioDevice> AudioOut() override { return nullptr; }
    std::shared_ptr<HapticDevice> HapticsOut() override { return nullptr; }
    // Records the address instead of opening it.
    bool OpenURL(const std::string& url) override;
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }

private:
    Context _context;  // first: made before and dropped after everything the runtime reports
    HeadlessSettings _settings;
    double _now = 0;
    std::vector<std::string> _openedUrls;
};

}  // namespace engine
