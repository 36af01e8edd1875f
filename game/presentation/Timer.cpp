// The level countdown and its fail routine.
#include "game/presentation/Timer.h"

#include <memory>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameFailedEvent.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/levels/GameWonEvent.h"
#include "framework/levels/LevelData.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/windows/WindowSystem.h"
#include "game/house/TimerStartEvent.h"
#include "game/presentation/WaitForSecondsFactory.h"

namespace house {

void Timer::OnCreate() { Initialize(); }

void Timer::OnDestroy() { Terminate(); }

void Timer::Initialize() {
    SetEnabled(false);
    const auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    const auto level = levels ? std::dynamic_pointer_cast<orvo::LevelData>(levels->CurrentLevel()) : nullptr;
    _seconds = level ? level->seconds : 0;
    _currentSeconds = static_cast<float>(_seconds);
    DisplayText();
    orvo::EventManager::RegisterHandler<&Timer::OnGameWonEventFired>(this);
    orvo::EventManager::RegisterHandler<&Timer::OnGameFailedEventFired>(this);
    orvo::EventManager::RegisterHandler<&Timer::OnTimerStartEventFired>(this);
}

void Timer::Terminate() {
    orvo::EventManager::UnregisterHandler<&Timer::OnGameWonEventFired>(this);
    orvo::EventManager::UnregisterHandler<&Timer::OnGameFailedEventFired>(this);
    orvo::EventManager::UnregisterHandler<&Timer::OnTimerStartEventFired>(this);
}

void Timer::OnUpdate() { DisplayText(); }

void Timer::OnTimerStartEventFired(const TimerStartEvent& /*timerStartEvent*/) {
    SetEnabled(true);
    // Only the first pointer-down starts the count; later ones neither restart nor reset it.
    orvo::EventManager::UnregisterHandler<&Timer::OnTimerStartEventFired>(this);
}

void Timer::OnGameWonEventFired(const orvo::GameWonEvent& /*state*/) { Deactivate(); }

void Timer::OnGameFailedEventFired(const orvo::GameFailedEvent& /*state*/) { Deactivate(); }

void Timer::Deactivate() {
    SetEnabled(false);
    // Deactivating the object also ends a fail routine still waiting.
    sceneObject().SetActive(false);
}

void Timer::FailGame() {
    _isFailing = true;
    StartRoutine(FailRoutine());
}

void Timer::SetText(const std::string& text) {
    if (engine::ui::Text* label = _timerText.Get()) label->SetText(text);
}

std::string Timer::FormatTime(float seconds) {
    const int minutes = static_cast<int>(seconds / 60);
    const int rest = static_cast<int>(seconds - static_cast<float>(minutes) * 60);
    // The label never shows a negative time: from the moment it is used up it reads 00:00.
    const int m = minutes < 0 ? 0 : minutes;
    const int s = rest < 0 ? 0 : rest;
    std::string text;
    if (m < 10) text += ZERO_TEXT;
    text += std::to_string(m);
    text += COLUMN_TEXT;
    if (s <= 9) text += ZERO_TEXT;
    text += std::to_string(s);
    return text;
}

void Timer::DisplayText() {
    if (_currentSeconds < 0 && !_isFailing) FailGame();
    _cachedText = FormatTime(_currentSeconds);
    SetText(_cachedText);
    if (enabled()) _currentSeconds -= engine::Time::deltaTime();
}

engine::Routine Timer::FailRoutine() {
    co_await WaitForSecondsFactory::GetWaitForSeconds(FAIL_DELAY_MILLISECONDS);
    // ForceGet, not Get: a failed window never shown before is made here, so a time-out still
    // shows it without the picture instead of crashing on a window that is not there yet.
    if (auto* windows = orvo::Orvo::GetSystem<orvo::WindowSystem>())
        if (auto* failedWindow = windows->ForceGet<orvo::GameFailedWindow>())
            if (engine::Transform* picture = failedWindow->outOfSpaceImage.Get())
                picture->sceneObject().SetActive(false);
    if (auto* states = orvo::Orvo::GetSystem<orvo::GameStateSystem>()) states->FailGame();
}

}  // namespace house
