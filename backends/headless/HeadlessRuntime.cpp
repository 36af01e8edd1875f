// Fixed-step frames for tests, bots and tools.
#include "backends/headless/HeadlessRuntime.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"

namespace engine {
namespace {

// The save store, the preferences and the screenshots write into the data folder, as on a phone
// where it always exists; a folder that cannot be made is refused here, not at the first save.
void MakeDataFolder(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder))
        throw std::runtime_error("cannot use the data folder " + folder + ": " +
                                 (error ? error.message() : std::string("not a folder")));
}

}  // namespace

HeadlessRuntime::HeadlessRuntime(HeadlessSettings settings) : _settings(std::move(settings)) {
    MakeDataFolder(_settings.dataFolder);
    Application::Facts().productName = _settings.productName;
    Install();
}

HeadlessRuntime::~HeadlessRuntime() {
    Context::Scope scope(_context);
    Uninstall();
}

void HeadlessRuntime::Reconfigure(HeadlessSettings settings) {
    MakeDataFolder(settings.dataFolder);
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
