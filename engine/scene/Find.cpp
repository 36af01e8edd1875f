// Tag searches.
#include "engine/scene/Find.h"

namespace engine {
namespace {
// Tag searches walk each loaded scene's roots depth first, testing a parent before its children.
// An inactive or destroyed object hides its whole subtree. Matches gather in one shared vector,
// which a first-only search must receive empty, because any entry in it ends the walk.
void Collect(SceneObject& object, std::string_view tag, bool firstOnly, std::vector<SceneObject*>& out) {
    if (!object.IsAlive() || !object.activeSelf()) return;
    if (object.CompareTag(tag)) {
        out.push_back(&object);
        if (firstOnly) return;
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount() && !(firstOnly && !out.empty()); ++i)
        Collect(t.GetChild(i)->sceneObject(), tag, firstOnly, out);
}
}  // namespace

SceneObject* FindWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Scene scene : SceneManager::LoadedScenes())
        for (SceneObject* root : scene.GetRootObjects()) {
            Collect(*root, tag, true, out);
            // Checked after each root, so later roots and scenes aren't walked once a match
            // exists.
            if (!out.empty()) return out.front();
        }
    return nullptr;
}

std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> out;
    for (Scene scene : SceneManager::LoadedScenes())
        for (SceneObject* root : scene.GetRootObjects()) Collect(*root, tag, false, out);
    return out;
}

}  // namespace engine
