// Templates: named builders that make an object tree, registered with the class of the component at
// their root so "the first template that is a T" is answered without making one.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

class Template {
public:
    // Fills a fresh root object (named after the template) with components and children. The
    // builder may deactivate the root; hooks then wait for activation.
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    // TRoot: the class of the component at the root (void for none); TTransform: the root's
    // transform class (the UI's rectangle transform for interface templates).
    template <class TRoot = void, class TTransform = Transform>
    static Template Make(std::string name, Builder builder) {
        Template t;
        t._name = std::move(name);
        t._builder = std::move(builder);
        if constexpr (!std::is_void_v<TRoot>) t._throwRoot = [] { throw static_cast<TRoot*>(nullptr); };
        t._createRoot = [](std::string rootName) { return SceneObject::Create<TTransform>(std::move(rootName)); };
        return t;
    }

    const std::string& name() const { return _name; }
    bool IsValid() const { return static_cast<bool>(_builder); }
    // True when the root component class is T or derives from it.
    template <class T>
    bool RootIs() const {
        if (!_throwRoot) return false;
        // A thrown pointer is caught by a handler for any public base: the language's own
        // derived-to-base test, needing no instance.
        try {
            _throwRoot();
        } catch (T*) {
            return true;
        } catch (...) {
        }
        return false;
    }
    void Build(SceneObject& root) const { _builder(root); }
    SceneObject* CreateRoot() const { return _createRoot(_name); }

private:
    std::string _name;
    Builder _builder;
    void (*_throwRoot)() = nullptr;
    SceneObject* (*_createRoot)(std::string) = nullptr;
};

class Templates {
public:
    static void Register(Template t);  // replaces a template of the same name
    static const Template* Find(const std::string& name);
    template <class T>
    static const Template* FindFirst() {
        for (const Template& t : All())
            if (t.RootIs<T>()) return &t;
        return nullptr;
    }
    static const std::deque<Template>& All();
};

// Makes a copy of the template; an active copy's OnCreate and OnEnable run inside the call, in
// execution order. keepWorldPosition keeps the built root's own placement as a world placement.
SceneObject* Instantiate(const Template& t, Transform* parent = nullptr, bool keepWorldPosition = false);
SceneObject* Instantiate(const Template& t, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);

}  // namespace engine
