// The system registry: one entry per system class, mapping the class to its single live instance.
// Code obtains every system with Orvo::GetSystem<T>(), which creates and initialises a missing one.
// The registry holds no ownership; the scenes own the systems.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Find.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/SingletonComponent.h"

namespace orvo {

namespace detail {
// One address per class identifies the class in the registry: hashing it is hashing a pointer.
template <class T>
struct SystemKey {
    static constexpr char id = 0;
};
}  // namespace detail

class Orvo : public SingletonComponent<Orvo> {
public:
    // Adds T → service. A second entry for T is refused with DuplicateSystemError. While the
    // framework is not shutting down this also makes sure the registry component exists, so
    // that systems destroyed later know the framework is alive and leave the registry.
    template <class T>
    static void AddSystem(T* service) {
        Register(&detail::SystemKey<T>::id, static_cast<void*>(service), service->objectId(), engine::TypeName<T>(),
                 T::ExecutionOrder);
    }

    // The registered T; otherwise an active T of the loaded scenes, or a new one on a new object
    // named after the class, initialised on the spot. Null only when T failed to register, or
    // when its registered instance was destroyed after shutdown.
    template <class T>
    static T* GetSystem() {
        SystemMap& systems = Systems();
        auto it = systems.find(&detail::SystemKey<T>::id);
        if (it != systems.end()) [[likely]]
            return engine::Object::Find(it->second.id) ? static_cast<T*>(it->second.system) : nullptr;
        return FindOrCreate<T>();
    }

    // Removes the entry of class T, whatever instance it names.
    template <class T>
    static void RemoveService(T* /*service*/) {
        Systems().erase(&detail::SystemKey<T>::id);
    }

    // True when system is the instance registered for T.
    template <class T>
    static bool IsRegistered(const T* system) {
        const SystemMap& systems = Systems();
        auto it = systems.find(&detail::SystemKey<T>::id);
        return it != systems.end() && it->second.system == static_cast<const void*>(system);
    }

    static size_t SystemCount() { return Systems().size(); }

    // One registered system that is still alive: its class and the execution order its hooks run in.
    struct LiveSystem {
        std::string_view typeName;
        int executionOrder = 0;
        bool operator==(const LiveSystem&) const = default;
    };
    // Every live registered system, by execution order, then class name.
    static std::vector<LiveSystem> LiveSystems();

private:
    struct Entry {
        void* system;
        engine::ObjectId id;  // a destroyed instance left behind at shutdown reads as absent
        const std::string* typeName;
        int executionOrder;
    };

    static void Register(const void* key, void* system, engine::ObjectId id, const std::string& typeName,
                         int executionOrder);

    template <class T>
    static T* FindOrCreate();

    using SystemMap = std::unordered_map<const void*, Entry>;
    // Made with the context, alive as long as it is, independent of any scene.
    static SystemMap& Systems() { return engine::ContextState<SystemMap>(); }
};

template <class T>
T* Orvo::FindOrCreate() {
    T* found = engine::FindObjectOfType<T>();
    if (!found) {
        auto* object = engine::SceneObject::Create(std::string(engine::LastSegment(engine::TypeName<T>())));
        // Outside a scene build the creation hook runs Init inside AddComponent.
        found = object->AddComponent<T>();
    }
    found->Init();
    const SystemMap& systems = Systems();
    auto it = systems.find(&detail::SystemKey<T>::id);
    if (it == systems.end()) return nullptr;
    return engine::Object::Find(it->second.id) ? static_cast<T*>(it->second.system) : nullptr;
}

}  // namespace orvo
