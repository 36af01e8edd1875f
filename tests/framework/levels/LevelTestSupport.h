// Level lists made in code, and controllers that only record what they were asked to load.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "framework/levels/AllLevels.h"
#include "framework/levels/BonusLevelData.h"
#include "framework/levels/ClassTypeReference.h"
#include "framework/levels/ILevelController.h"
#include "framework/levels/LevelData.h"

namespace level_test {

// count ordinary levels with IDs "L0", "L1", ... loaded by the default level controller.
inline std::shared_ptr<orvo::AllLevels> MakeLevels(int count, const std::string& prefix = "L") {
    auto levels = std::make_shared<orvo::AllLevels>();
    for (int i = 0; i < count; ++i) {
        auto level = std::make_shared<orvo::LevelData>();
        level->SetID(prefix + std::to_string(i));
        level->seconds = 30 + i;
        levels->Levels.push_back(level);
    }
    return levels;
}

struct RecordedLoad {
    std::shared_ptr<orvo::ILevel> level;
    orvo::ILevelController* previous;
};

class RecordingController : public engine::Component, public orvo::ILevelController {
public:
    void LoadLevel(std::shared_ptr<orvo::ILevel> level, orvo::ILevelController* previous) override {
        loads.push_back({std::move(level), previous});
    }
    engine::Routine LoadLevelAssetsAndConfiguration() override { co_return; }
    engine::Routine UnLoadLevelAssetsAndConfiguration() override { co_return; }

    std::vector<RecordedLoad> loads;
};

class DerivedRecordingController : public RecordingController {};

// A record loaded by the controller class T.
template <class T, class TLevel = orvo::LevelData>
std::shared_ptr<TLevel> LevelFor(const std::string& id) {
    auto level = std::make_shared<TLevel>();
    level->SetID(id);
    level->levelControllerType = orvo::ClassTypeReference::Of<T>();
    return level;
}

}  // namespace level_test
