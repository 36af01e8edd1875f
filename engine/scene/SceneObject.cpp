// Scene objects: creation into a scene or under a parent, activation, scene membership.
#include "engine/scene/SceneObject.h"

#include "engine/core/Assert.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {

// Places new objects in the ownership tree and answers questions by climbing it. Attach gives an
// object to its parent's children or to the roots of the scene BuildTarget names, and
// RegisterComponent passes components on to the World. Activity and scene membership are worked
// out from the ancestors on each call.
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Attach(std::unique_ptr<SceneObject> object, std::unique_ptr<Transform> transform,
                                 Transform* parent) {
    SceneObject* raw = object.get();
    raw->_transform = transform.get();
    transform->_object = raw;
    // The transform does not go through RegisterComponent, so its flags are set here.
    transform->_created = true;
    transform->_started = true;
    raw->_components.push_back(std::move(transform));
    if (parent) {
        raw->_transform->_parent = parent;
        // The layer is copied once; later changes to the parent's layer do not follow.
        raw->_layer = parent->sceneObject()._layer;
        parent->_children.push_back(std::move(object));
    } else {
        Scene scene = SceneManager::BuildTarget();
        raw->_sceneHandle = scene.handle();
        SceneManager::Data(scene.handle())->roots.push_back(std::move(object));
    }
    return raw;
}

void SceneObject::RegisterComponent(Component* component, int order, bool hasStart, bool hasUpdate,
                                    bool hasLateUpdate) {
    component->_object = this;
    component->_order = order;
    component->_hasStart = hasStart;
    component->_hasUpdate = hasUpdate;
    component->_hasLateUpdate = hasLateUpdate;
    // A component without OnStart counts as started from the beginning.
    component->_started = !hasStart;
    World::Get().Register(component);
}

void SceneObject::SetLayer(int layer) {
    // A layer outside 0 to 31 has no bit in a layer mask; the object keeps the layer it has.
    const bool valid = layer >= 0 && layer < 32;
    HOUSE_ASSERT(valid, "layers are 0 to 31");
    if (!valid) return;
    _layer = layer;
    _transform->CountChange();  // caches of world boxes keep the layer beside the placement
}

// One inactive ancestor is enough to make the object inactive, whatever its own flag says.
bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = _transform; t; t = t->_parent)
        if (!t->sceneObject()._activeSelf) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    World::Get().RefreshHierarchy(*this);
}

Scene SceneObject::scene() const {
    const Transform* t = _transform;
    while (t->_parent) t = t->_parent;
    return Scene(t->sceneObject()._sceneHandle);
}

}  // namespace engine
