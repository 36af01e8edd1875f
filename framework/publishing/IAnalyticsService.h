// The analytics service as the ads bridge sees it: level progress reports, each with the level
// number and an optional set of extra parameters.
#pragma once

#include <map>
#include <string>

namespace orvo {

class IAnalyticsService {
public:
    using Parameters = std::map<std::string, std::string>;

    virtual ~IAnalyticsService() = default;

    virtual void LevelStarted(int levelNumber, const Parameters& parameters = {}) = 0;
    virtual void LevelCompleted(int levelNumber, const Parameters& parameters = {}) = 0;
    virtual void LevelFailed(int levelNumber, const Parameters& parameters = {}) = 0;
    // The application is going to the background and may be ended there: keep what was reported.
    virtual void Flush() {}
};

}  // namespace orvo
