// The opening loader: the bar and percentage the player sees while the game starts. Enabled, it
// climbs 5 % every 0.2 s of real time up to its limit (20 % until a
// SetGameOpenLoadingPercentageEvent raises it) and waits there; when a game scene has loaded it
// jumps to 100 % and its object is destroyed 0.4 s of game time later.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace orvo {

class GameSceneLoadedEvent;
class SetGameOpenLoadingPercentageEvent;

class GameOpenLoading : public engine::Component {
public:
    static constexpr float STEP_SECONDS = 0.2f;
    static constexpr float PERIOD_SECONDS = 4;
    static constexpr float LINGER_SECONDS = 0.4f;

    // Template data.
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> percentageText;
    int currentPercentageLimit = 20;
    int currentPercentage = 0;

    // The bar at value (0 to 1); the label shows value × 100 to the nearest integer, halves to
    // the even neighbour, followed by "%".
    void ChangeValue(float value);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Limits outside 0 to 100 are clamped.
    void OnSetPercentage(const SetGameOpenLoadingPercentageEvent& setGameOpenLoadingPercentageEvent);
    void OnGameSceneLoaded(const GameSceneLoadedEvent& gameSceneLoadedEvent);

private:
    engine::Routine Stepping();
    engine::Routine Finish();

    engine::RoutineHandle _stepping;
    bool _finishing = false;
};

}  // namespace orvo
