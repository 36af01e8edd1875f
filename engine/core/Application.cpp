// Application settings: quality levels and web pages.
#include "engine/core/Application.h"

#include "engine/core/Log.h"

namespace engine {

// Works on the current context's facts: an index outside the quality names logs a warning and
// keeps the old level, and page requests go to the installed handler.
void Application::SetQualityLevel(int index) {
    ApplicationFacts& facts = Facts();
    if (index < 0 || index >= static_cast<int>(facts.qualityNames.size())) {
        Log::Warning("Quality level {} does not exist.", index);
        return;
    }
    facts.qualityLevel = index;
}

bool Application::OpenURL(const std::string& url) {
    auto& handler = Facts().openURL;
    if (!handler) {
        Log::Warning("No backend can open {}", url);
        return false;
    }
    return handler(url);
}

// Replaces the previous handler; an empty function makes OpenURL warn and return false.
void Application::SetOpenURLHandler(std::function<bool(const std::string&)> handler) {
    Facts().openURL = std::move(handler);
}

}  // namespace engine
