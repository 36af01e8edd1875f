// Application-wide settings and facts about the device, as the backend reports them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

class Application {
public:
    static std::string productName;
    static int targetFrameRate;       // -1: the platform's default
    static int processorCount;
    static int screenWidth;
    static int screenHeight;
    static float screenDpi;           // 0 when the screen reports none
    static Rect safeArea;             // in pixels, origin bottom-left
    static bool isDevelopmentBuild;
    static bool neverSleep;           // the screen never dims while the game runs
    static bool simulateMouseWithTouches;
    static std::string persistentDataPath;
    static bool isQuitting;

    // Quality levels by name; "Low", "Medium" and "High" by default.
    static std::vector<std::string> qualityNames;
    static int QualityLevel();
    static void SetQualityLevel(int index);

    // Opens a web page through the backend; false when the backend cannot.
    static bool OpenURL(const std::string& url);
    static void SetOpenURLHandler(std::function<bool(const std::string&)> handler);

    static void Reset();

private:
    static int _qualityLevel;
};

}  // namespace engine
