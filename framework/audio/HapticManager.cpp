// The haptic manager's registrations.
#include "framework/audio/HapticManager.h"

#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"

namespace orvo {

void HapticManager::OnCreate() { _vibrationSystem = Orvo::GetSystem<orvo::VibrationSystem>(); }

void HapticManager::OnEnable() {
    EventManager::RegisterHandler<&HapticManager::OnGameWon>(this);
    EventManager::RegisterHandler<&HapticManager::OnGameFailed>(this);
}

void HapticManager::OnDisable() {
    EventManager::UnregisterHandler<&HapticManager::OnGameWon>(this);
    EventManager::UnregisterHandler<&HapticManager::OnGameFailed>(this);
}

// The end of a game is heard so that a pulse can be given to it; none is given in this game.
void HapticManager::OnGameWon(const GameWonEvent& /*gameWonEvent*/) {}
void HapticManager::OnGameFailed(const GameFailedEvent& /*gameFailedEvent*/) {}

}  // namespace orvo
