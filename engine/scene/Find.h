// Searches of the loaded scenes (the kept objects' scene included).
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace detail {
template <class T>
void FindIn(SceneObject& object, bool includeInactive, bool firstOnly, std::vector<T*>& out) {
    if (!object.IsAlive() || (!includeInactive && !object.activeSelf())) return;
    object.GetComponents(out);
    if (firstOnly && !out.empty()) return;
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        FindIn(t.GetChild(i)->sceneObject(), includeInactive, firstOnly, out);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace detail

// Components of class T on objects active in the hierarchy (or on every object), in scene order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene scene : SceneManager::LoadedScenes())
        for (SceneObject* root : scene.GetRootObjects()) detail::FindIn(*root, includeInactive, false, out);
    return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Scene scene : SceneManager::LoadedScenes())
        for (SceneObject* root : scene.GetRootObjects()) {
            detail::FindIn(*root, includeInactive, true, out);
            if (!out.empty()) return out.front();
        }
    return nullptr;
}

// The first active object with this tag, or null.
SceneObject* FindWithTag(std::string_view tag);
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);

}  // namespace engine
