// A named object in a scene: tag, layer, active flag, a transform and the components it owns.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

class SceneObject : public Object {
public:
    // Makes an object under parent, or a root of the active scene. TTransform is Transform, or a
    // subclass such as the UI's rectangle transform.
    template <class TTransform = Transform>
    static SceneObject* Create(std::string name, Transform* parent = nullptr);

    ~SceneObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    // Layers are 0 to 31; another value asserts, and where asserts are off the layer stays as it was.
    void SetLayer(int layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    // Deactivating runs OnDisable down the hierarchy and ends the routines of those components;
    // activating runs OnCreate for components that never had it, then OnEnable.
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }
    Scene scene() const;

    // Adds a component; on an active object its OnCreate and OnEnable run before this returns
    // (inside a scene or template build they run when the build ends, in execution order).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    friend class SceneManager;

    SceneObject() = default;
    static SceneObject* Attach(std::unique_ptr<SceneObject> object, std::unique_ptr<Transform> transform,
                               Transform* parent);
    void RegisterComponent(Component* component, int order, bool hasStart, bool hasUpdate, bool hasLateUpdate);

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroying = false;
    int _sceneHandle = 0;  // read on roots only
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

namespace detail {
// True when T declares its own version of a hook (or inherits one from a class between it and
// Component), so the frame loop skips components that would do nothing.
template <class T>
constexpr bool OverridesStart = !std::is_same_v<decltype(&T::OnStart), void (Component::*)()>;
template <class T>
constexpr bool OverridesUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
template <class T>
constexpr bool OverridesLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
}  // namespace detail

template <class TTransform>
SceneObject* SceneObject::Create(std::string name, Transform* parent) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    std::unique_ptr<SceneObject> object(new SceneObject());
    object->_name = std::move(name);
    return Attach(std::move(object), std::make_unique<TTransform>(), parent);
}

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component class");
    static_assert(!std::is_base_of_v<Transform, T>, "the transform is chosen in SceneObject::Create");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    _components.push_back(std::move(owned));
    RegisterComponent(component, T::ExecutionOrder, detail::OverridesStart<T>, detail::OverridesUpdate<T>,
                      detail::OverridesLateUpdate<T>);
    return component;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : _components)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

// Component's searches, here where SceneObject is complete.
template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found = GetComponentsInChildren<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
}

namespace detail {
template <class T>
void CollectInChildren(const SceneObject& object, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !object.activeInHierarchy()) return;
    object.GetComponents(out);
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) CollectInChildren(t.GetChild(i)->sceneObject(), includeInactive, out);
}
}  // namespace detail

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::CollectInChildren(*_object, includeInactive, out);
    return out;
}

template <class T>
T* Component::GetComponentInParent() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (t->sceneObject().activeInHierarchy())
            if (T* found = t->sceneObject().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace engine
