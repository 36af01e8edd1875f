// Application-wide settings and facts about the device, as the platform reports them.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Context.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// The context's settings and device facts with their start-up values. The platform fills the
// device's half; the systems set the rest.
struct ApplicationFacts {
    std::string productName = "House";
    int targetFrameRate = -1;  // -1: the platform's default
    int processorCount = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    int screenWidth = 1080;
    int screenHeight = 1920;
    float screenDpi = 0;              // 0 when the screen reports none
    Rect safeArea{0, 0, 1080, 1920};  // in pixels, origin bottom-left
    bool isDevelopmentBuild = false;
    bool neverSleep = false;  // the screen never dims while the game runs
    bool simulateMouseWithTouches = true;
    std::string persistentDataPath = ".";
    bool isQuitting = false;
    // Quality levels by name; "Low", "Medium" and "High" by default.
    std::vector<std::string> qualityNames{"Low", "Medium", "High"};
    int qualityLevel = 2;
    std::function<bool(const std::string&)> openURL;
};

class Application {
public:
    static const std::string& productName() { return Facts().productName; }
    static int targetFrameRate() { return Facts().targetFrameRate; }
    static int processorCount() { return Facts().processorCount; }
    static int screenWidth() { return Facts().screenWidth; }
    static int screenHeight() { return Facts().screenHeight; }
    static float screenDpi() { return Facts().screenDpi; }
    static Rect safeArea() { return Facts().safeArea; }
    static bool isDevelopmentBuild() { return Facts().isDevelopmentBuild; }
    static bool neverSleep() { return Facts().neverSleep; }
    static bool simulateMouseWithTouches() { return Facts().simulateMouseWithTouches; }
    static const std::string& persistentDataPath() { return Facts().persistentDataPath; }
    static bool isQuitting() { return Facts().isQuitting; }
    static const std::vector<std::string>& qualityNames() { return Facts().qualityNames; }

    static int QualityLevel() { return Facts().qualityLevel; }
    static void SetQualityLevel(int index);

    // Opens a web page through the platform; false when the platform cannot.
    static bool OpenURL(const std::string& url);
    static void SetOpenURLHandler(std::function<bool(const std::string&)> handler);

    // The current context's facts, for the platform that reports them and the systems that set them.
    static ApplicationFacts& Facts() { return ContextState<ApplicationFacts>(); }
};

}  // namespace engine
