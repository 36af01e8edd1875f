// Fixed-step frames for tests, bots and tools.
#include "backends/headless/HeadlessRuntime.h"

#include "engine/core/Application.h"
#include "engine/scene/World.h"

namespace engine {

HeadlessRuntime::HeadlessRuntime(HeadlessSettings settings) {
    Reconfigure(std::move(settings));
    Application::SetOpenURLHandler([this](const std::string& url) { return OpenURL(url); });
}

HeadlessRuntime::~HeadlessRuntime() {
    Context::Scope scope(_context);
    Application::SetOpenURLHandler(nullptr);
}

void HeadlessRuntime::Reconfigure(HeadlessSettings settings) {
    _settings = std::move(settings);
    Context::Scope scope(_context);
    ApplicationFacts& facts = Application::Facts();
    facts.productName = _settings.productName;
    facts.persistentDataPath = _settings.dataFolder;
    facts.screenWidth = _settings.screenWidth;
    facts.screenHeight = _settings.screenHeight;
    facts.screenDpi = _settings.screenDpi;
    facts.processorCount = _settings.processorCount;
    facts.safeArea = {0, 0, static_cast<float>(_settings.screenWidth), static_cast<float>(_settings.screenHeight)};
}

void HeadlessRuntime::Step() {
    Context::Scope scope(_context);
    _now += _settings.fixedDelta;
    World::Get().Step(_settings.fixedDelta, _now);
}

void HeadlessRuntime::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void HeadlessRuntime::RunFor(double seconds) {
    const double end = _now + seconds - 1e-9;
    while (_now < end) Step();
}

bool HeadlessRuntime::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    const double end = _now + timeoutSeconds;
    while (!condition()) {
        if (_now >= end) return false;
        Step();
    }
    return true;
}

bool HeadlessRuntime::OpenURL(const std::string& url) {
    _openedUrls.push_back(url);
    return true;
}

}  // namespace engine
