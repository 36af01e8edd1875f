// Fixed-step frames for tests, bots and tools.
#include "backends/headless/HeadlessRuntime.h"

#include "engine/core/Application.h"

namespace engine {

HeadlessRuntime::HeadlessRuntime(HeadlessSettings settings) : _settings(std::move(settings)) {
    Application::Facts().productName = _settings.productName;
    Install();
}

HeadlessRuntime::~HeadlessRuntime() {
    Context::Scope scope(_context);
    Uninstall();
}

void HeadlessRuntime::Reconfigure(HeadlessSettings settings) {
    _settings = std::move(settings);
    Context::Scope scope(_context);
    Application::Facts().productName = _settings.productName;
    Application::Facts().persistentDataPath = _settings.dataFolder;
    Application::Facts().processorCount = _settings.processorCount;
    ReportScreen();
}

ScreenFacts HeadlessRuntime::Screen() const {
    const auto width = static_cast<float>(_settings.screenWidth);
    const auto height = static_cast<float>(_settings.screenHeight);
    return {_settings.screenWidth, _settings.screenHeight, _settings.screenDpi, {0, 0, width, height}};
}

void HeadlessRuntime::Step() {
    Context::Scope scope(_context);
    _now += _settings.fixedDelta;
    AdvanceFrame(_settings.fixedDelta, _now);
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
