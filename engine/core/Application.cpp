// Application settings with their start-up values.
#include "engine/core/Application.h"

#include <algorithm>
#include <thread>

#include "engine/core/Log.h"

namespace engine {

std::string Application::productName = "House";
int Application::targetFrameRate = -1;
int Application::processorCount = 1;
int Application::screenWidth = 1080;
int Application::screenHeight = 1920;
float Application::screenDpi = 0;
Rect Application::safeArea{0, 0, 1080, 1920};
bool Application::isDevelopmentBuild = false;
bool Application::neverSleep = false;
bool Application::simulateMouseWithTouches = true;
std::string Application::persistentDataPath = ".";
bool Application::isQuitting = false;
std::vector<std::string> Application::qualityNames{"Low", "Medium", "High"};
int Application::_qualityLevel = 2;

namespace {
std::function<bool(const std::string&)>& OpenURLHandler() {
    static std::function<bool(const std::string&)> handler;
    return handler;
}
}  // namespace

int Application::QualityLevel() { return _qualityLevel; }

void Application::SetQualityLevel(int index) {
    if (index < 0 || index >= static_cast<int>(qualityNames.size())) {
        Log::Warning("Quality level {} does not exist.", index);
        return;
    }
    _qualityLevel = index;
}

bool Application::OpenURL(const std::string& url) {
    auto& handler = OpenURLHandler();
    if (!handler) {
        Log::Warning("No backend can open {}", url);
        return false;
    }
    return handler(url);
}

void Application::SetOpenURLHandler(std::function<bool(const std::string&)> handler) {
    OpenURLHandler() = std::move(handler);
}

void Application::Reset() {
    productName = "House";
    targetFrameRate = -1;
    processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    screenWidth = 1080;
    screenHeight = 1920;
    screenDpi = 0;
    safeArea = {0, 0, 1080, 1920};
    isDevelopmentBuild = false;
    neverSleep = false;
    simulateMouseWithTouches = true;
    isQuitting = false;
    qualityNames = {"Low", "Medium", "High"};
    _qualityLevel = 2;
}

}  // namespace engine
