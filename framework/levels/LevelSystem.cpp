// Level numbering, the choice of record and controller, and the level events.
#include "framework/levels/LevelSystem.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>

#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "framework/core/CountOneMore.h"
#include "framework/levels/BaseLevel.h"
#include "framework/levels/ClassTypeReference.h"
#include "framework/levels/GameWonEvent.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelUnloadedEvent.h"

namespace orvo {

void LevelSystem::SetDefaults() {
    BaseSystem::SetDefaults();
    currentLevelNumber = 1;
    highestLevelNumber = 1;
}

void LevelSystem::PostLoad() {
    BaseSystem::PostLoad();
    // Level numbers count from 1; anything below is damaged data, shown to nobody.
    if (highestLevelNumber < 1) {
        engine::Log::Warning(
            "The saved level number {} of 'Orvo.Level.HighestLevelNumber' is below 1; level 1 is shown.",
            highestLevelNumber);
        highestLevelNumber = 1;
    }
}

void LevelSystem::Initialize() {
    BaseSystem::Initialize();
    EventManager::RegisterHandler<&LevelSystem::OnGameWon>(this);
}

void LevelSystem::DeInitialize() {
    EventManager::UnregisterHandler<&LevelSystem::OnGameWon>(this);
    BaseSystem::DeInitialize();
}

// Nothing loads here: the next level starts when the player asks for it.
void LevelSystem::OnGameWon(const GameWonEvent& /*gameWonEvent*/) { IncreaseLevel(); }

void LevelSystem::OnDestroy() {
    StopAllRoutines();
    BaseSystem::OnDestroy();
    // Destroyed during shutdown the system is not de-initialised; the bus must still not call a
    // system that is gone.
    EventManager::UnregisterHandler<&LevelSystem::OnGameWon>(this);
}

int LevelSystem::LoopIndex(size_t count) {
    if (count == 0) return LOOP_LEVEL_INDEX;
    return std::min(LOOP_LEVEL_INDEX, static_cast<int>(count) - 1);
}

void LevelSystem::IncreaseLevel() {
    CountOneMore(highestLevelNumber);
    const size_t count = allLevels ? allLevels->Levels.size() : 0;
    if (currentLevelNumber < static_cast<int>(count) - 1)
        ++currentLevelNumber;
    else
        currentLevelNumber = LoopIndex(count);
}

int LevelSystem::IndexForLevelNumber(int levelNumber, size_t count) {
    const int last = static_cast<int>(count) - 1;
    if (levelNumber <= last) return std::max(levelNumber, 1);
    // Past the last record the loop repeats the records from the loop index to the end.
    const int loop = LoopIndex(count);
    if (last < loop) return loop;
    return loop + (levelNumber - last - 1) % (last - loop + 1);
}

void LevelSystem::StartAtLevelNumber(int levelNumber) {
    highestLevelNumber = std::max(levelNumber, 1);
    currentLevelNumber = IndexForLevelNumber(highestLevelNumber, allLevels ? allLevels->Levels.size() : 0);
}

void LevelSystem::SetLevelIndex(int levelIndex) {
    currentLevelNumber = levelIndex;
    highestLevelNumber = levelIndex;
}

void LevelSystem::SetCurrentLevelNumberViaID(const std::string& levelId) {
    currentLevelNumber = -1;
    if (!allLevels) return;
    const auto& levels = allLevels->Levels;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i] && levels[i]->ID() == levelId) {
            currentLevelNumber = static_cast<int>(i);
            return;
        }
}

void LevelSystem::SetLevel() {
    const size_t count = allLevels ? allLevels->Levels.size() : 0;
    if (!allLevels || currentLevelNumber < 0 || currentLevelNumber >= static_cast<int>(count)) {
        engine::Log::Error("CurrentLevel number is out of index of AllLevels.");
        currentLevelNumber = LoopIndex(count);
        currentLevel = currentLevelNumber < static_cast<int>(count)
                           ? allLevels->Levels[static_cast<size_t>(currentLevelNumber)]
                           : nullptr;
        return;
    }
    currentLevel = allLevels->Levels[static_cast<size_t>(currentLevelNumber)];
}

const std::vector<LevelControllerHandle>& LevelSystem::LevelControllers() {
    if (!_levelControllersFound) {
        _levelControllersFound = true;
        for (ILevelController* controller : GetComponentsInChildren<ILevelController>())
            _levelControllers.emplace_back(controller);
    }
    return _levelControllers;
}

void LevelSystem::ConfigureAndLoadLevel() {
    SetLevel();

    _previousLevelController = _currentLevelController;
    _currentLevelController = {};
    const std::optional<std::type_index> wanted = currentLevel ? currentLevel->LevelControllerClass() : std::nullopt;
    if (wanted)
        for (const LevelControllerHandle& handle : LevelControllers()) {
            ILevelController* controller = handle.Get();
            // The exact class: a controller derived from the named class does not match.
            if (controller && std::type_index(typeid(*controller)) == *wanted) {
                _currentLevelController = handle;
                break;
            }
        }

    if (ILevelController* controller = _currentLevelController.Get())
        controller->LoadLevel(currentLevel, _previousLevelController.Get());
    else if (currentLevel && !wanted)
        ReportUnknownController(*currentLevel);
}

// A record whose controller text names no registered class (a misspelt name) would leave the game
// waiting for a level that never loads; the error names the text and every class it could name.
void LevelSystem::ReportUnknownController(const ILevel& level) {
    const auto* record = dynamic_cast<const BaseLevel*>(&level);
    const std::string text = record ? record->levelControllerType.TypeText() : level.LevelControllerType();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return;  // a record without a controller
    engine::Log::Error(
        "Level '{}' names the level controller class '{}', which does not exist; the classes that exist: {}.",
        level.ID(), text, fmt::join(ClassTypeReference::RegisteredTexts(), "; "));
}

void LevelSystem::LevelLoaded(std::shared_ptr<ILevel> level, std::any levelRef) {
    LevelLoadedEvent::Create(std::move(level), std::move(levelRef)).Send();
}

void LevelSystem::LevelUnLoaded() { LevelUnloadedEvent::Create().Send(); }

}  // namespace orvo
