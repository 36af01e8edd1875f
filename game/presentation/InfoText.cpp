// The first levels' hint and the hand tutorial it opens.
#include "game/presentation/InfoText.h"

#include "engine/scene/SceneObject.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/tutorial/SlideHandTutorial.h"
#include "framework/tutorial/TapHandTutorial.h"
#include "framework/tutorial/TutorialSystem.h"
#include "framework/windows/IWindowExtentions.h"
#include "game/house/TimerStartEvent.h"

namespace house {

// Decides from the highest level number whether the hint stays, counting as level 1 when there is
// no level system, and opens the matching hand tutorial. The object starts out visible, so keeping
// the hint takes no call, while hiding it means deactivating the object. The first TimerStartEvent
// hides it, and the handler then unregisters itself.
void InfoText::OnCreate() {
    const auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    const int level = levels ? levels->HighestLevelNumber() : 1;
    if (level > LAST_LEVEL) {
        sceneObject().SetActive(false);
        return;
    }
    // Registered before the tutorial lookup, so the hint still goes away at the first
    // TimerStartEvent when there is no tutorial system.
    orvo::EventManager::RegisterHandler<&InfoText::OnTimerStartEventFired>(this);
    auto* tutorials = orvo::Orvo::GetSystem<orvo::TutorialSystem>();
    if (!tutorials) return;
    if (level == 1)
        orvo::Show(tutorials->ForceGet<orvo::SlideHandTutorial>());
    else if (level == 2)
        orvo::Show(tutorials->ForceGet<orvo::TapHandTutorial>());
}

void InfoText::OnDestroy() { orvo::EventManager::UnregisterHandler<&InfoText::OnTimerStartEventFired>(this); }

void InfoText::OnTimerStartEventFired(const TimerStartEvent& /*timerStartEvent*/) {
    sceneObject().SetActive(false);
    orvo::EventManager::UnregisterHandler<&InfoText::OnTimerStartEventFired>(this);
}

}  // namespace house
