// The level's countdown label ("MM:SS"). It shows the level's full time until the first
// TimerStartEvent (the first pointer-down), then counts down every frame; half a second after
// the time is used up the level fails, and the failed window shows without its picture. A won or
// failed level switches it off and hides it where it stands.
//
// What a scene provides: this component with `_timerText` set to its label; the level system's
// current level supplies `seconds`.
#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace orvo {
class GameFailedEvent;
class GameWonEvent;
}  // namespace orvo

namespace house {

class TimerStartEvent;

class Timer : public engine::Component {
public:
    // How long the label stays at 00:00 before the level fails.
    static constexpr int FAIL_DELAY_MILLISECONDS = 500;
    static constexpr const char* ZERO_TEXT = "0";    // the leading zero of a one-digit number
    static constexpr const char* COLUMN_TEXT = ":";  // between minutes and seconds

    engine::Ref<engine::ui::Text> _timerText;  // the label, set by the scene

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnTimerStartEventFired(const TimerStartEvent& timerStartEvent);
    void OnGameWonEventFired(const orvo::GameWonEvent& state);
    void OnGameFailedEventFired(const orvo::GameFailedEvent& state);

    void Deactivate();
    void FailGame();
    void SetText(const std::string& text);

    // The label text for a remaining time: minutes and seconds truncated toward zero, each of two
    // digits at least ("01:30" for 90, "00:09" for 9.7, "12:05" for 725).
    static std::string FormatTime(float seconds);

    int Seconds() const { return _seconds; }
    float CurrentSeconds() const { return _currentSeconds; }
    const std::string& Text() const { return _cachedText; }

private:
    void Initialize();
    void Terminate();
    void DisplayText();
    engine::Routine FailRoutine();

    int _seconds = 0;
    float _currentSeconds = 0;
    std::string _cachedText;
    bool _isFailing = false;
};

}  // namespace house
