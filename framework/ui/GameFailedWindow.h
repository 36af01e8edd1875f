// The failed screen. Its retry button loads the same level again (a failure does not advance the
// level system); a press counts once per showing.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "framework/windows/BaseWindow.h"

namespace orvo {

class GameFailedWindow : public BaseWindow {
public:
    // Template data: the retry button, wired to _RetryButton when the window initialises.
    engine::Ref<engine::ui::Button> _RetryButtonImage;

    engine::Transform* RetryButtonTransform() const;

    // Bound to the retry button: disables it, switches the blocker on and loads the level.
    void _RetryButton();

    void Initialize() override;

protected:
    void OnPreAppear() override;
    engine::Routine AppearProgress() override;

private:
    bool _isRetryPressed = false;
};

}  // namespace orvo
