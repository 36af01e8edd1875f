// GameReadyState: its event, and the end of the shared routines when it stops.
#include "framework/gamestates/GameReadyState.h"

#include "engine/routine/Scheduler.h"
#include "framework/gamestates/GameReadyEvent.h"

namespace orvo {

void GameReadyState::InvokeStateStartEvent() { GameReadyEvent::Create(this).Send(); }

// All of the shared scheduler's routines, not only this state's: a level's shared routines end with
// its ready phase.
void GameReadyState::OnStateStop() { engine::SharedRoutines::StopAll(); }

}  // namespace orvo
