// A component class with one live instance, created on demand and kept across scene changes. The
// system registry is built on it. One set of state per class T in each context.
#pragma once

#include <mutex>
#include <string>

#include <fmt/format.h>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Find.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace orvo {

template <class T>
class SingletonComponent : public engine::Component {
public:
    // The live instance has had its Initialize run.
    static bool IsInitialized() { return S().isInitialized; }
    // An instance exists and the instance has not been destroyed nor the application quit. Once
    // false through shutdown it stays false for the rest of the process.
    static bool HasInstance() {
        auto& s = S();
        return s.instance.Get() != nullptr && !s.isShuttingDown;
    }
    static bool IsShuttingDown() { return S().isShuttingDown; }

    // The live instance, found in the loaded scenes or made on demand; null after shutdown.
    static T* Instance();

protected:
    // Slot order: destruction, application quit, Initialize, DeInitialize.
    void OnDestroy() override;
    void OnApplicationQuit() override;
    virtual void Initialize() {}
    virtual void DeInitialize() {}

    void OnCreate() override;

private:
    struct State {
        bool isInitialized = false;
        bool isShuttingDown = false;
        std::recursive_mutex lockObject;  // recursive: Initialize may ask for Instance again
        engine::Ref<T> instance;
    };

    // A new context is a new process for the singleton: shutdown is forgotten too.
    static State& S() { return engine::ContextState<State>(); }

    static SingletonComponent* Base(T* instance) { return instance; }
    static void CreateInstance();
};

template <class T>
T* SingletonComponent<T>::Instance() {
    auto& s = S();
    if (s.isShuttingDown) {
        engine::Log::Write(
            engine::LogType::Warning,
            fmt::format("Singleton Instance '{}' already destroyed. Returning null.", engine::TypeName<T>()));
        return nullptr;
    }
    std::lock_guard lock(s.lockObject);
    if (!s.instance) {
        CreateInstance();
    } else if (!s.isInitialized) {
        s.isInitialized = true;
        Base(s.instance.Get())->Initialize();
    }
    return s.instance.Get();
}

template <class T>
void SingletonComponent<T>::CreateInstance() {
    auto& s = S();
    T* found = engine::FindObjectOfType<T>();
    if (!found) {
        auto* object = engine::SceneObject::Create(std::string(engine::LastSegment(engine::TypeName<T>())));
        // Outside a build its creation hook runs here and already takes the instance.
        found = object->AddComponent<T>();
        engine::KeepAcrossScenes(object);
    }
    s.instance = found;
    if (!s.isInitialized) {
        s.isInitialized = true;
        Base(found)->Initialize();
    }
}

template <class T>
void SingletonComponent<T>::OnCreate() {
    auto& s = S();
    T* self = static_cast<T*>(this);
    if (!s.instance) {
        s.instance = self;
    } else if (s.instance.Get() != self) {
        engine::Log::Write(
            engine::LogType::Error,
            fmt::format("Another instance of '{}' already exists! Destroying self...", engine::TypeName<T>()));
        engine::DestroyImmediate(this);
        return;
    }
    if (!s.isInitialized) {
        s.isInitialized = true;
        Initialize();
    }
}

template <class T>
void SingletonComponent<T>::OnDestroy() {
    auto& s = S();
    // A refused duplicate goes without touching the live instance's state.
    if (s.instance.Get() != static_cast<T*>(this)) return;
    s.isShuttingDown = true;
    s.isInitialized = false;
    DeInitialize();
}

template <class T>
void SingletonComponent<T>::OnApplicationQuit() {
    auto& s = S();
    s.isShuttingDown = true;
    s.isInitialized = false;
}

}  // namespace orvo
