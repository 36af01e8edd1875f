// Reading the game's state and level, and the two things the overlay changes in it.
#include "framework/devtools/GameView.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "framework/core/Orvo.h"
#include "framework/core/TimeScaleSystem.h"
#include "framework/gamestates/GameStateClass.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/levels/ILevel.h"
#include "framework/levels/LevelSystem.h"

namespace orvo {

// Each system is looked up on its own, so a missing one leaves its facts at their defaults: index
// -1, number 0, empty id.
GameView::Facts GameView::Read() {
    Facts facts;
    if (auto* states = Orvo::GetSystem<GameStateSystem>())
        if (const BaseGameState* state = states->CurrentGameState()) facts.state = GameStateClass::Of(*state).Name();
    if (auto* levels = Orvo::GetSystem<LevelSystem>()) {
        facts.levelIndex = levels->CurrentLevelNumber();
        facts.levelNumber = levels->HighestLevelNumber();
        if (levels->CurrentLevel()) facts.levelId = levels->CurrentLevel()->ID();
        if (levels->AllLevels()) facts.levelCount = static_cast<int>(levels->AllLevels()->Levels.size());
    }
    facts.timeScale = engine::Time::timeScale();
    return facts;
}

std::vector<std::string> GameView::LevelIds() {
    std::vector<std::string> ids;
    auto* levels = Orvo::GetSystem<LevelSystem>();
    if (!levels || !levels->AllLevels()) return ids;
    // A null entry still adds an empty id, so an id's position here stays equal to its level's
    // place in the list.
    for (const auto& level : levels->AllLevels()->Levels) ids.push_back(level ? level->ID() : "");
    return ids;
}

void GameView::LoadLevelNumber(int number) {
    auto* levels = Orvo::GetSystem<LevelSystem>();
    if (!levels) return;
    // Numbers below 1 are raised to 1, so 0 and -3 both ask for level 1. The load call takes no
    // number, so the start number has to be set first.
    levels->StartAtLevelNumber(std::max(number, 1));
    levels->ConfigureAndLoadLevel();
}

void GameView::SetTimeScale(float scale) {
    // A negative scale becomes 0, which stops time. Without the system nothing changes.
    if (auto* timeScale = Orvo::GetSystem<TimeScaleSystem>()) timeScale->SetTimeScale(std::max(scale, 0.0f));
}

}  // namespace orvo
