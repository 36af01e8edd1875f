// The rating request after each win.
#include "game/screens/RateUsAfterWin.h"

#include "framework/core/EventManager.h"
#include "framework/levels/GameWonEvent.h"
#include "framework/publishing/RequestRateUsEvent.h"

namespace house {

void RateUsAfterWin::OnEnable() { orvo::EventManager::RegisterHandler<&RateUsAfterWin::OnGameWon>(this); }

void RateUsAfterWin::OnDisable() { orvo::EventManager::UnregisterHandler<&RateUsAfterWin::OnGameWon>(this); }

// The level system hears the win in the same send, maybe after this handler; a frame later its
// count is in.
void RateUsAfterWin::OnGameWon(const orvo::GameWonEvent& /*gameWonEvent*/) { StartRoutine(RequestNextFrame()); }

engine::Routine RateUsAfterWin::RequestNextFrame() {
    co_await engine::NextFrame{};
    orvo::RequestRateUsEvent::Create().Send();
}

}  // namespace house
