// The opening loader's climb and its end.
#include "framework/ui/GameOpenLoading.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "framework/content/GameSceneLoadedEvent.h"
#include "framework/core/EventManager.h"
#include "framework/ui/SetGameOpenLoadingPercentageEvent.h"
#include "framework/ui/TemplateField.h"

namespace orvo {

void GameOpenLoading::ChangeValue(float value) {
    if (engine::ui::Slider* bar = slider.Get()) bar->SetValue(value);
    // The current rounding mode is to-nearest, ties to even.
    currentPercentage = static_cast<int>(std::nearbyint(static_cast<double>(value) * 100));
    if (engine::ui::Text* label = percentageText.Get()) label->SetText(fmt::format("{}%", currentPercentage));
}

void GameOpenLoading::OnCreate() {
    RequireTemplateField(*this, "GameOpenLoading", "slider", static_cast<bool>(slider));
    RequireTemplateField(*this, "GameOpenLoading", "percentageText", static_cast<bool>(percentageText));
}

void GameOpenLoading::OnEnable() {
    ChangeValue(0);
    // Enabled again without its object going inactive, the old climb still runs: one climb only.
    StopRoutine(_stepping);
    // Once Finish has been started the object is only waiting to be destroyed, so no new climb
    // begins.
    if (!_finishing) _stepping = StartRoutine(Stepping());
    // Registered and unregistered with enabling and disabling, so a disabled loader hears neither
    // event.
    EventManager::RegisterHandler<&GameOpenLoading::OnGameSceneLoaded>(this);
    EventManager::RegisterHandler<&GameOpenLoading::OnSetPercentage>(this);
}

void GameOpenLoading::OnDisable() {
    EventManager::UnregisterHandler<&GameOpenLoading::OnGameSceneLoaded>(this);
    EventManager::UnregisterHandler<&GameOpenLoading::OnSetPercentage>(this);
}

engine::Routine GameOpenLoading::Stepping() {
    float t = 0;
    while (true) {
        // Time advances only with the bar, so a wait at the limit causes no jump afterwards. With
        // limit 20 the climb shows 0, 5, 10, 15, 20 and holds with t at 1.0; raise the limit to 50
        // and the next step shows 1.0 / 4 = 25 %. The check comes before the step, so a limit of
        // 22 lets the bar go from 20 to 25.
        if (currentPercentage < currentPercentageLimit) {
            ChangeValue(t / PERIOD_SECONDS);
            t += STEP_SECONDS;
        }
        co_await engine::RealSeconds{STEP_SECONDS};
    }
}

void GameOpenLoading::OnSetPercentage(const SetGameOpenLoadingPercentageEvent& setGameOpenLoadingPercentageEvent) {
    // A limit below the current percentage holds the bar where it is; it does not move it back.
    currentPercentageLimit = std::clamp(setGameOpenLoadingPercentageEvent.Percentage(), 0, 100);
}

void GameOpenLoading::OnGameSceneLoaded(const GameSceneLoadedEvent& /*gameSceneLoadedEvent*/) {
    StopRoutine(_stepping);
    ChangeValue(1);
    // A further load event fills the bar again but must not start a second Finish.
    if (_finishing) return;
    _finishing = true;
    StartRoutine(Finish());
}

engine::Routine GameOpenLoading::Finish() {
    co_await engine::Seconds{LINGER_SECONDS};
    engine::Destroy(&sceneObject());
}

}  // namespace orvo
