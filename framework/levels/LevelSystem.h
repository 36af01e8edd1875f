// Level progression: which record of the level list to play (the index) and which number the
// player sees, which level controller loads a record, and the two level events. The loading
// itself is the controllers' work (BaseLevelController).
//
// The index and the shown number are independent: a new player plays Levels[1] shown as 1; a win
// advances both, and after the last record play loops from index LOOP_LEVEL_INDEX to the end
// while the shown number keeps counting.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/BaseSystem.h"
#include "framework/levels/AllLevels.h"
#include "framework/levels/ILevelSystem.h"
#include "framework/levels/LevelControllerHandle.h"

namespace orvo {

class GameWonEvent;

class LevelSystem : public BaseSystem<LevelSystem>, public ILevelSystem {
public:
    static constexpr int ExecutionOrder = -10;
    static constexpr int LOOP_LEVEL_INDEX = 7;

    // The level list, set before the system comes up (scene data) or later in code.
    void SetAllLevels(std::shared_ptr<const orvo::AllLevels> levels) { allLevels = std::move(levels); }
    const std::shared_ptr<const orvo::AllLevels>& AllLevels() const override { return allLevels; }

    int CurrentLevelNumber() const override { return currentLevelNumber; }
    void SetCurrentLevelNumber(int index) override { currentLevelNumber = index; }
    int HighestLevelNumber() const override { return highestLevelNumber; }
    const std::shared_ptr<ILevel>& CurrentLevel() const override { return currentLevel; }
    ILevelController* CurrentLevelController() const override { return _currentLevelController.Get(); }
    ILevelController* PreviousLevelController() const { return _previousLevelController.Get(); }

    void SetLevelIndex(int levelIndex) override;
    // The index of the first record whose ID is levelId (exact text), or -1 when none has it.
    void SetCurrentLevelNumberViaID(const std::string& levelId) override;
    // Chooses the level (SetLevel), then its controller (the first under this object whose exact
    // class the record names), then starts the load; no controller, no load. A record whose
    // controller text names no registered class is an error that names the text and the classes
    // registered (ClassTypeReference::Register); one naming a registered class with no controller
    // under this object, or naming none, loads nothing and says nothing.
    void ConfigureAndLoadLevel() override;
    void LevelLoaded(std::shared_ptr<ILevel> level, std::any levelRef) override;
    void LevelUnLoaded() override;

    // A won level: the shown number grows by one, the index moves to the next record, or from the
    // last record to the loop index.
    void IncreaseLevel();
    // Play continues from the shown number levelNumber (from 1) at the record that many wins from a
    // new player's start would reach.
    void StartAtLevelNumber(int levelNumber);
    static int IndexForLevelNumber(int levelNumber, size_t count);
    // The controllers this system chooses from: every ILevelController on its object and its
    // active descendants, in hierarchy order, found on first use.
    const std::vector<LevelControllerHandle>& LevelControllers();

    SavedFieldList SavedFields() override {
        return {SavedAs("Orvo.Level.CurrentLevelNumber", currentLevelNumber),
                SavedAs("Orvo.Level.HighestLevelNumber", highestLevelNumber)};
    }
    void SetDefaults() override;
    // A shown level number below 1 from the store is damaged: warned about and replaced by 1.
    void PostLoad() override;
    void Initialize() override;
    void DeInitialize() override;

protected:
    // Picks the record at the index; an index outside the list (or no list) is reported and
    // replaced by the loop index.
    virtual void SetLevel();
    void OnDestroy() override;

private:
    void OnGameWon(const GameWonEvent& gameWonEvent);
    static void ReportUnknownController(const ILevel& level);
    // The loop index a list of count records can hold: LOOP_LEVEL_INDEX, or the last index of a
    // list too short for it.
    static int LoopIndex(size_t count);

    std::shared_ptr<const orvo::AllLevels> allLevels;
    int currentLevelNumber = 1;
    int highestLevelNumber = 1;
    std::vector<LevelControllerHandle> _levelControllers;
    bool _levelControllersFound = false;
    LevelControllerHandle _currentLevelController;
    LevelControllerHandle _previousLevelController;
    std::shared_ptr<ILevel> currentLevel;
};

}  // namespace orvo
