// A scene named by its path in the build's scene list ("scenes/Level"), as set up in scene data.
#pragma once

#include <string>
#include <utility>

namespace orvo {

class SceneReference {
public:
    SceneReference() = default;
    // Implicit, so a path can stand wherever a reference is expected.
    SceneReference(std::string path) : scenePath(std::move(path)) {}
    SceneReference(const char* path) : scenePath(path) {}

    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }

    operator const std::string&() const { return scenePath; }
    bool operator==(const SceneReference&) const = default;

    std::string scenePath;  // empty: no scene
};

}  // namespace orvo
