// Replaces the level being played by another: covers the screen with the loading window (not on
// the first load of a record class since the program started), lets the previous controller take
// its content down, cleans memory, sends LevelUnloadedEvent, reloads the level scene into slot 0,
// puts up the new content, sends LevelLoadedEvent and fades the window out without waiting.
// T is the level-record class a controller accepts; a record of another class is refused.
//
// Controllers are components on the level system's object or below it; the level system picks
// one per level by the exact class its record names.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/content/ILoadingApperable.h"
#include "framework/content/LoadingWindowRoutines.h"
#include "framework/content/SceneReference.h"
#include "framework/content/SceneSystem.h"
#include "framework/core/AppSystem.h"
#include "framework/core/Orvo.h"
#include "framework/levels/ClassTypeReference.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/ILevelController.h"
#include "framework/levels/LevelControllerHandle.h"
#include "framework/levels/LevelSystem.h"

namespace orvo {

template <class T>
class BaseLevelController : public engine::Component, public ILoadingApperable, public ILevelController {
public:
    using LevelType = T;

    engine::Routine AppearLoadingWindow(LoadingWindow* loadingWindow, LoadingType loadingType) override {
        return AppearLoadingWindowRoutine(loadingWindow, loadingType);
    }
    engine::Routine DisappearLoadingWindow(LoadingWindow* loadingWindow, LoadingType loadingType) override {
        return DisappearLoadingWindowRoutine(loadingWindow, loadingType);
    }

    void LoadLevel(std::shared_ptr<ILevel> level, ILevelController* previousLevelController) override {
        auto typed = std::dynamic_pointer_cast<T>(level);
        if (!typed) {
            std::string controller = ClassTypeReference::NameOf(std::type_index(typeid(*this)));
            if (controller.empty()) controller = engine::TypeName<BaseLevelController>();
            engine::Log::Error("{} loads only {} levels; level '{}' is not one. Nothing is loaded.", controller,
                               engine::TypeName<T>(), level ? level->ID() : std::string("(none)"));
            return;
        }
        currentLevel = std::move(typed);
        bool& firstLoad = IsFirstLoad();
        const LoadingType loadingType = firstLoad ? LoadingType::None : LoadingType::InOnly;
        firstLoad = false;
        StartRoutine(LoadLevelRoutine(loadingType, LevelControllerHandle(previousLevelController)));
    }

    // The level scene this controller loads.
    virtual orvo::SceneReference sceneReference() const { return _sceneReference; }
    orvo::SceneReference SceneReference() const { return sceneReference(); }
    void SetSceneReference(orvo::SceneReference reference) { _sceneReference = std::move(reference); }

    // Run when the component is created.
    virtual void Initialize() {}

    engine::Routine LoadLevelAssetsAndConfiguration() override { return WaitOneFrame(); }
    engine::Routine UnLoadLevelAssetsAndConfiguration() override { return WaitOneFrame(); }

    const std::shared_ptr<T>& CurrentLevel() const { return currentLevel; }

    // No load of record class T has happened since the program started. One flag per record
    // class, shared by every controller of it; a new context raises it again.
    static bool& IsFirstLoad() { return engine::ContextState<FirstLoadFlag>().value; }

    void OnCreate() override { Initialize(); }

protected:
    ISceneSystem* SceneSystemOf() {
        if (!_sceneSystem) _sceneSystem = Orvo::GetSystem<orvo::SceneSystem>();
        return _sceneSystem.Get();
    }
    LevelSystem* LevelSystemOf() {
        if (!_levelSystem) _levelSystem = Orvo::GetSystem<orvo::LevelSystem>();
        return _levelSystem.Get();
    }

    std::shared_ptr<T> currentLevel;

private:
    struct FirstLoadFlag {
        bool value = true;
    };
    static engine::Routine WaitOneFrame() { co_await engine::NextFrame{}; }

    engine::Routine LoadLevelRoutine(LoadingType loadingType, LevelControllerHandle previous) {
        co_await AppearLoadingWindow(ForceGetLoadingWindow(), loadingType);
        if (ILevelController* controller = previous.Get()) co_await controller->UnLoadLevelAssetsAndConfiguration();
        co_await AppSystem::CleanMemory();
        if (LevelSystem* levels = LevelSystemOf()) levels->LevelUnLoaded();
        co_await engine::NextFrame{};
        if (ISceneSystem* scenes = SceneSystemOf()) {
            engine::Ref<BaseLevelController> self(this);
            scenes->LoadScene(sceneReference().ScenePath(), 0, LoadingType::None, [self] {
                if (BaseLevelController* controller = self.Get()) controller->StartRoutine(controller->OnSceneLoaded());
            });
        }
    }

    engine::Routine OnSceneLoaded() {
        co_await LoadLevelAssetsAndConfiguration();
        if (LevelSystem* levels = LevelSystemOf()) levels->LevelLoaded(currentLevel, {});
        // Not waited for: the game reacts to the loaded level while the window fades.
        StartRoutine(DisappearLoadingWindow(ForceGetLoadingWindow(), LoadingType::OutOnly));
    }

    orvo::SceneReference _sceneReference;
    engine::Ref<orvo::SceneSystem> _sceneSystem;
    engine::Ref<orvo::LevelSystem> _levelSystem;
};

}  // namespace orvo
