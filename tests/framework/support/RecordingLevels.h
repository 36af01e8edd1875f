// A level system whose loads are counted: a level controller that records every load it is asked
// for, and level records that name it, so a test sees how many levels a press started.
#pragma once

#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/levels/AllLevels.h"
#include "framework/levels/BaseLevel.h"
#include "framework/levels/ILevelController.h"
#include "framework/levels/LevelSystem.h"

namespace recording_levels {

class RecordingController : public engine::Component, public orvo::ILevelController {
public:
    int loads = 0;
    void LoadLevel(std::shared_ptr<orvo::ILevel>, orvo::ILevelController*) override { ++loads; }
    engine::Routine LoadLevelAssetsAndConfiguration() override { co_return; }
    engine::Routine UnLoadLevelAssetsAndConfiguration() override { co_return; }
};

class RecordedLevel : public orvo::BaseLevel {
public:
    std::optional<std::type_index> LevelControllerClass() const override { return typeid(RecordingController); }
};

// The level system on its own object with two records and the recording controller beside it.
inline RecordingController* MakeRecordingLevelSystem() {
    engine::World::BuildScope build;
    engine::SceneObject* object = engine::SceneObject::Create("LevelSystem");
    auto* levels = object->AddComponent<orvo::LevelSystem>();
    auto* controller = object->AddComponent<RecordingController>();
    auto all = std::make_shared<orvo::AllLevels>();
    all->Levels = {std::make_shared<RecordedLevel>(), std::make_shared<RecordedLevel>()};
    levels->SetAllLevels(all);
    return controller;
}

}  // namespace recording_levels
