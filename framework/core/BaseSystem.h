// Base of every system: one scene component per system class, registered in Orvo, whose saved
// fields live in the save store. The lifecycle is fixed here:
//   Init: register → SetDefaults() → the store records the defaults → Load() (stored values into
//         the saved fields, then PostLoad()) → Initialize().
//   destruction, while the framework lives: leave the registry → DeInitialize() → Save() (into the
//         store's memory; nothing is written to disk).
// A system class declares `static constexpr int ExecutionOrder` when it must come up before or
// after the others, and its saved fields through SavedFields() (see ISavable):
//
//     class LevelSystem : public orvo::BaseSystem<LevelSystem> {
//     public:
//         static constexpr int ExecutionOrder = -10;
//         void Initialize() override { BaseSystem::Initialize(); /* register handlers */ }
//         void DeInitialize() override { BaseSystem::DeInitialize(); /* unregister them */ }
//         void SetDefaults() override { currentLevelNumber = 1; }
//         orvo::SavedFieldList SavedFields() override {
//             return {orvo::SavedAs("Orvo.Level.CurrentLevelNumber", currentLevelNumber)};
//         }
//     private:
//         int currentLevelNumber = 1;
//     };
//
// Other code reaches it with orvo::Orvo::GetSystem<LevelSystem>() at each use.
#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"
#include "framework/core/ISavable.h"
#include "framework/core/ISystem.h"
#include "framework/core/Orvo.h"

namespace orvo {

namespace detail {
// The save store's side of the lifecycle, defined with the store (framework/save/SaveSystem.cpp),
// so that this header does not need the store's class.
void StoreDefaults(ISavable& savable, const std::string& typeName);
void StoreLoad(ISavable& savable, const std::string& typeName);
void StoreSave(ISavable& savable, const std::string& typeName);
void StoreForget(ISavable& savable);
// The system of that class has left with its values stored: one made again loads them.
void StoreRetired(ISavable& savable, const std::string& typeName);
}  // namespace detail

template <class T>
class BaseSystem : public engine::Component, public ISystem, public ISavable {
public:
    // Runs the initialisation sequence once; later calls, also re-entrant ones from the steps
    // below, return at once. A second system of the class fails at registration with
    // DuplicateSystemError and the remaining steps do not run.
    void Init() {
        if (isInitialized) return;
        isInitialized = true;
        Orvo::AddSystem<T>(static_cast<T*>(this));
        SetDefaults();
        detail::StoreDefaults(*this, engine::TypeName<T>());
        Load();
        Initialize();
    }

    // Init has begun for this instance.
    bool IsInitialized() const { return isInitialized; }

    // Overridable steps; an override calls the base first.
    void Initialize() override {}
    void DeInitialize() override {}
    void PostLoad() override {}
    void PreSave() override {}
    // Puts the default values into the saved fields.
    virtual void SetDefaults() {}

    void Load() final { detail::StoreLoad(*this, engine::TypeName<T>()); }
    void Save() final { detail::StoreSave(*this, engine::TypeName<T>()); }

protected:
    BaseSystem() = default;
    ~BaseSystem() override {
        detail::StoreForget(*this);
        Orvo::Forget<T>(this);  // no longer a T here: named as the object it still is
    }

    void OnCreate() final { Init(); }

    // An override calls the base.
    void OnDestroy() override {
        T* self = static_cast<T*>(this);
        // Only the registered instance tears down: a refused duplicate must neither unregister
        // the live one nor overwrite its stored values with its own.
        if (Orvo::HasInstance() && Orvo::IsRegistered<T>(self)) {
            Orvo::RemoveService<T>(self);
            DeInitialize();
            Save();
            detail::StoreRetired(*this, engine::TypeName<T>());
        }
        // Never visited by the store again, whether or not the framework still runs.
        detail::StoreForget(*this);
    }

private:
    bool isInitialized = false;
};

}  // namespace orvo
