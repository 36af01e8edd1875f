// Hiding the intro card at the first touch.
#include "game/assembly/LevelIntroCard.h"

#include "engine/scene/SceneObject.h"
#include "framework/core/EventManager.h"
#include "framework/input/FirstInputEvent.h"

namespace house {

void LevelIntroCard::OnEnable() { orvo::EventManager::RegisterHandler<&LevelIntroCard::OnFirstInput>(this); }

void LevelIntroCard::OnDisable() { orvo::EventManager::UnregisterHandler<&LevelIntroCard::OnFirstInput>(this); }

void LevelIntroCard::OnFirstInput(const orvo::FirstInputEvent& /*firstInputEvent*/) { sceneObject().SetActive(false); }

}  // namespace house
