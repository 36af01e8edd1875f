// Level progression as the level controllers and the rest of the game see it.
#pragma once

#include <any>
#include <memory>
#include <string>

namespace orvo {

class ILevel;
class ILevelController;
struct AllLevels;

class ILevelSystem {
public:
    virtual ~ILevelSystem() = default;
    virtual const std::shared_ptr<const orvo::AllLevels>& AllLevels() const = 0;
    // The index into the level list of the level to play.
    virtual int CurrentLevelNumber() const = 0;
    virtual void SetCurrentLevelNumber(int index) = 0;
    // The number shown to the player: counts won levels, never wraps.
    virtual int HighestLevelNumber() const = 0;
    virtual const std::shared_ptr<ILevel>& CurrentLevel() const = 0;
    virtual ILevelController* CurrentLevelController() const = 0;
    virtual void SetLevelIndex(int levelIndex) = 0;
    virtual void SetCurrentLevelNumberViaID(const std::string& levelId) = 0;
    virtual void ConfigureAndLoadLevel() = 0;
    virtual void LevelLoaded(std::shared_ptr<ILevel> level, std::any levelRef) = 0;
    virtual void LevelUnLoaded() = 0;
};

}  // namespace orvo
