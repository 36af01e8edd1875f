// The hint over the level until the first touch ("Tap the bubble"). It fades itself out when it
// hides: the base window's hide animation changes neither alpha nor the active flag.
#pragma once

#include "engine/routine/Routine.h"
#include "framework/windows/BaseWindow.h"

namespace pop {

// guide: fading-window
class PopHintWindow : public orvo::BaseWindow {
public:
    static constexpr float FADE_SECONDS = 0.2f;

protected:
    engine::Routine AppearProgress() override;
    engine::Routine DisappearProgress() override;
};
// guide: end fading-window

}  // namespace pop
