// The system registry: one entry per system class, mapping the class to its single live instance.
// Code obtains every system with Orvo::GetSystem<T>(), which creates and initialises a missing one.
// The registry holds no ownership; the scenes own the systems. Each class's entry is a piece of the
// context's state of its own, so a hit is one read of the class's cell in the context and a check
// that the instance still lives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Context.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Find.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/SingletonComponent.h"

namespace orvo {

namespace detail {
// The registry's entry for one system class.
template <class T>
struct SystemSlot {
    // The registered instance until its memory goes (see Orvo::Forget). A registered instance that
    // was destroyed (left behind at shutdown) reads as absent: it is no longer alive.
    T* system = nullptr;
    // The same instance as an object, which the instance's own destruction can still name.
    const engine::Object* object = nullptr;
    bool registered = false;
};
}  // namespace detail

class Orvo : public SingletonComponent<Orvo> {
public:
    // Adds T → service. A second entry for T is refused with DuplicateSystemError. While the
    // framework is not shutting down this also makes sure the registry component exists, so
    // that systems destroyed later know the framework is alive and leave the registry.
    template <class T>
    static void AddSystem(T* service) {
        detail::SystemSlot<T>& slot = Slot<T>();
        if (slot.registered) ThrowDuplicate(engine::TypeName<T>());
        slot = {service, service, true};
        Registered(&slot, service->objectId(), engine::TypeName<T>(), T::ExecutionOrder);
    }

    // The registered T; otherwise an active T of the loaded scenes, or a new one on a new object
    // named after the class, initialised on the spot. Null only when T failed to register, or
    // when its registered instance was destroyed after shutdown.
    template <class T>
    [[gnu::always_inline]] static T* GetSystem() {
        T* system = Slot<T>().system;
        if (system && system->IsAlive()) [[likely]]
            return system;
        return Miss<T>();
    }

    // Removes the entry of class T, whatever instance it names.
    template <class T>
    static void RemoveService(T* /*service*/) {
        detail::SystemSlot<T>& slot = Slot<T>();
        if (!slot.registered) return;
        slot = {};
        Unregistered(&slot);
    }

    // True when system is the instance registered for T.
    template <class T>
    static bool IsRegistered(const T* system) {
        const detail::SystemSlot<T>& slot = Slot<T>();
        return slot.registered && slot.system == system;
    }

    // The memory of a system of class T is about to go: an entry that still names it (a system
    // destroyed after shutdown keeps its entry) must not point at freed memory. The entry stays,
    // reading as absent.
    template <class T>
    static void Forget(const engine::Object* system) {
        engine::Context* context = engine::Context::TryCurrent();
        detail::SystemSlot<T>* slot = context ? context->Find<detail::SystemSlot<T>>() : nullptr;
        if (slot && slot->object == system) slot->system = nullptr;
    }

    static size_t SystemCount() { return Entries().size(); }

    // One registered system that is still alive: its class and the execution order its hooks run in.
    struct LiveSystem {
        std::string_view typeName;
        int executionOrder = 0;
        bool operator==(const LiveSystem&) const = default;
    };
    // Every live registered system, by execution order, then class name.
    static std::vector<LiveSystem> LiveSystems();

private:
    // What the listing needs of one entry; the lookups go through the class's slot alone.
    struct Entry {
        const void* slot;
        engine::ObjectId id;  // a destroyed instance left behind at shutdown reads as absent
        const std::string* typeName;
        int executionOrder;
    };

    [[noreturn]] static void ThrowDuplicate(const std::string& typeName);
    // Lists the new entry and makes sure the registry component exists. typeName is TypeName<T>(),
    // a string that lives as long as the process.
    static void Registered(const void* slot, engine::ObjectId id, const std::string& typeName, int executionOrder);
    static void Unregistered(const void* slot);

    // Not registered: found or made. Registered but destroyed: absent.
    template <class T>
    [[gnu::noinline]] static T* Miss();

    // Made with the context, alive as long as it is, independent of any scene.
    template <class T>
    static detail::SystemSlot<T>& Slot() {
        return engine::ContextState<detail::SystemSlot<T>>();
    }
    static std::vector<Entry>& Entries() { return engine::ContextState<std::vector<Entry>>(); }
};

template <class T>
T* Orvo::Miss() {
    if (Slot<T>().registered) return nullptr;
    T* found = engine::FindObjectOfType<T>();
    if (!found) {
        auto* object = engine::SceneObject::Create(std::string(engine::LastSegment(engine::TypeName<T>())));
        // Outside a scene build the creation hook runs Init inside AddComponent.
        found = object->AddComponent<T>();
    }
    found->Init();
    T* system = Slot<T>().system;
    return system && system->IsAlive() ? system : nullptr;
}

}  // namespace orvo
