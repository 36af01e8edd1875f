// Touches to pops, pops to a win.
#include "examples/pop/PopSystem.h"

#include "engine/scene/Find.h"
#include "examples/pop/Bubble.h"
#include "examples/pop/PopEvent.h"
#include "examples/pop/PopHintWindow.h"
#include "examples/pop/PopLevel.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/windows/WindowSystem.h"

namespace pop {

// guide: handlers
void PopSystem::Initialize() {
    BaseSystem::Initialize();
    orvo::EventManager::RegisterHandler<&PopSystem::OnLevelLoaded>(this);
    orvo::EventManager::RegisterHandler<&PopSystem::OnGameReady>(this);
    orvo::EventManager::RegisterHandler<&PopSystem::OnFirstInput>(this);
    orvo::EventManager::RegisterHandler<&PopSystem::OnPointerDown>(this);
}

void PopSystem::DeInitialize() {
    orvo::EventManager::UnregisterHandler<&PopSystem::OnLevelLoaded>(this);
    orvo::EventManager::UnregisterHandler<&PopSystem::OnGameReady>(this);
    orvo::EventManager::UnregisterHandler<&PopSystem::OnFirstInput>(this);
    orvo::EventManager::UnregisterHandler<&PopSystem::OnPointerDown>(this);
    BaseSystem::DeInitialize();
}
// guide: end handlers

void PopSystem::OnLevelLoaded(const orvo::LevelLoadedEvent& levelLoadedEvent) {
    _levelPops = 0;
    const auto* level = dynamic_cast<const PopLevel*>(levelLoadedEvent.LevelData().get());
    _popsToWin = level ? level->pops : 1;
}

// guide: show-window
void PopSystem::OnGameReady(const orvo::GameReadyEvent& /*gameReadyEvent*/) {
    auto* windows = orvo::Orvo::GetSystem<orvo::WindowSystem>();
    if (PopHintWindow* hint = windows->ForceGet<PopHintWindow>()) hint->Appear();
}

void PopSystem::OnFirstInput(const orvo::FirstInputEvent& /*firstInputEvent*/) {
    orvo::Orvo::GetSystem<orvo::WindowSystem>()->Hide<PopHintWindow>();
}
// guide: end show-window

// guide: world-touch
// A pointer-down comes only from touches that began outside the user interface: a press on a
// window's button never reaches here.
void PopSystem::OnPointerDown(const orvo::PointerDownEvent& pointerDownEvent) {
    auto* states = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
    if (states->IsGameWon() || states->IsGameFailed()) return;
    Bubble* bubble = engine::FindObjectOfType<Bubble>();
    if (!bubble || !bubble->IsUnder(pointerDownEvent.finger.screenPosition)) return;
    bubble->Pop();
    ++_levelPops;
    ++totalPops;
    PopEvent::Create(_levelPops, totalPops).Send();
    if (_levelPops == _popsToWin) StartRoutine(WinAfterPop());
}
// guide: end world-touch

// The win waits for the pop to play out, so the player sees the last pop before the won card.
engine::Routine PopSystem::WinAfterPop() {
    co_await engine::Seconds{Bubble::HOP_SECONDS};
    orvo::Orvo::GetSystem<orvo::GameStateSystem>()->WinGame();
}

}  // namespace pop
