// A scene component that, while enabled, listens for the end of a game (won or failed) and keeps
// the vibration system at hand; the end of a game plays no pulse of its own.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/gamestates/GameFailedEvent.h"
#include "framework/levels/GameWonEvent.h"

namespace orvo {

class HapticManager : public engine::Component {
public:
    // The vibration system, found when the component is created.
    orvo::VibrationSystem* VibrationSystem() const { return _vibrationSystem.Get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnGameWon(const GameWonEvent& gameWonEvent);
    void OnGameFailed(const GameFailedEvent& gameFailedEvent);

private:
    engine::Ref<orvo::VibrationSystem> _vibrationSystem;
};

}  // namespace orvo
