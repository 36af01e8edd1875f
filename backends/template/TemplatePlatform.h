// The platform a new port starts from: every function of the contract in engine/platform/Platform.h
// stubbed and commented. Copy this folder, rename the class, and fill each function with the
// device's own calls; the comments say what the engine expects of each.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Context.h"
#include "engine/platform/Platform.h"

namespace engine {

class TemplatePlatform : public Platform {
public:
    // Open the device here (window, GL context, audio, sensors), then Install().
    TemplatePlatform();
    // Uninstall() first, then close the device's handles.
    ~TemplatePlatform() override;
    TemplatePlatform(const TemplatePlatform&) = delete;
    TemplatePlatform& operator=(const TemplatePlatform&) = delete;

    // One turn of the main loop: read the device's events (touches, resize, background), then
    // advance the engine by the real time since the last frame, then present what was drawn.
    void Frame();

    double Now() const override;
    bool HasWindow() const override;
    ScreenFacts Screen() const override;
    int ProcessorCount() const override;
    std::string DataFolder() const override;
    std::shared_ptr<FingerSource> Fingers() override;
    std::shared_ptr<AudioDevice> AudioOut() override;
    std::shared_ptr<HapticDevice> HapticsOut() override;
    bool OpenURL(const std::string& url) override;

private:
    Context _context;  // first: the platform's world, made before the device reports into it
    double _now = 0;
    double _lastFrame = 0;
};

}  // namespace engine
