// Scene loading into ordered slots, as the level controllers use it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/content/LoadingType.h"
#include "framework/content/SceneReference.h"

namespace orvo {

class ISceneSystem {
public:
    virtual ~ISceneSystem() = default;
    // Element 0 is the level scene.
    virtual const std::vector<SceneReference>& GameScenes() const = 0;
    // Loads sceneName (path or bare name) into slot sceneOrderIndex and returns at once;
    // onSceneLoaded (may be empty) runs once the scene and every other load under way are done.
    virtual void LoadScene(std::string sceneName, int sceneOrderIndex, LoadingType loadingType,
                           std::function<void()> onSceneLoaded) = 0;
    // Some loaded scene has this name or path.
    virtual bool IsSceneOpen(const std::string& sceneNameOrPath) const = 0;
    // Some scene in the build's list has this path, or this file name (no folders, no extension).
    virtual bool IsSceneValid(const std::string& sceneNameOrPath) const = 0;
};

}  // namespace orvo
