// The won screen. Its next button loads the level the level system now holds as current (the next
// one, since winning advanced it); a press counts once per showing.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "framework/windows/BaseWindow.h"

namespace orvo {

class GameWonWindow : public BaseWindow {
public:
    // Template data: the next-level button, wired to _NextButton when the window initialises.
    engine::Ref<engine::ui::Button> _NextButtonImage;

    engine::Transform* NextButtonTransform() const;

    // Bound to the next button: disables it, blocks the window's input and loads the level.
    void _NextButton();

    void Initialize() override;

protected:
    void OnPreAppear() override;
    // The button becomes pressable when the show animation has played.
    engine::Routine AppearProgress() override;

private:
    bool _isNextPressed = false;
};

}  // namespace orvo
