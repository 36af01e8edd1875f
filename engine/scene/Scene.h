// A scene as a value: a handle that reads its name, path and objects through the scene manager and
// reads as not loaded once the scene is gone.
#pragma once

#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene() = default;
    explicit Scene(int handle) : _handle(handle) {}

    int handle() const { return _handle; }
    bool IsValid() const;
    bool isLoaded() const;
    const std::string& name() const;
    const std::string& path() const;
    int buildIndex() const;
    int rootCount() const;
    std::vector<SceneObject*> GetRootObjects() const;

    bool operator==(const Scene&) const = default;

private:
    int _handle = 0;  // 0 names no scene
};

}  // namespace engine
