// The example game's own system: it hears the touches on the world, pops the bubble under them,
// keeps the pops of this level and of all time (saved), and wins the level at the level's count.
#pragma once

#include "engine/routine/Routine.h"
#include "framework/core/BaseSystem.h"
#include "framework/gamestates/GameReadyEvent.h"
#include "framework/input/FirstInputEvent.h"
#include "framework/input/PointerDownEvent.h"
#include "framework/levels/LevelLoadedEvent.h"

namespace pop {

// guide: system
class PopSystem : public orvo::BaseSystem<PopSystem> {
public:
    int LevelPops() const { return _levelPops; }
    int PopsToWin() const { return _popsToWin; }
    int TotalPops() const { return totalPops; }

    void Initialize() override;
    void DeInitialize() override;
    // guide: saved
    void SetDefaults() override { totalPops = 0; }
    orvo::SavedFieldList SavedFields() override { return {orvo::SavedAs("Orvo.Pop.TotalPops", totalPops)}; }
    // guide: end saved

private:
    void OnLevelLoaded(const orvo::LevelLoadedEvent& levelLoadedEvent);
    void OnGameReady(const orvo::GameReadyEvent& gameReadyEvent);
    void OnFirstInput(const orvo::FirstInputEvent& firstInputEvent);
    void OnPointerDown(const orvo::PointerDownEvent& pointerDownEvent);
    engine::Routine WinAfterPop();

    int totalPops = 0;
    int _levelPops = 0;
    int _popsToWin = 0;
};
// guide: end system

}  // namespace pop
