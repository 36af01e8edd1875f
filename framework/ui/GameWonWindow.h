// The won screen: the dim background, "you won" picture, confetti once the background is in, and
// the next button, which loads the level the level system now holds as current (the next one,
// since winning advanced it). The show sequence is GameResultWindow's.
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/ui/GameResultWindow.h"

namespace orvo {

class GameWonWindow : public GameResultWindow {
public:
    // Template data. The confetti's root is inactive until the background has faded in; a
    // particle effect below it that plays on enable starts then.
    engine::Ref<engine::Transform> _confettiParent;
    engine::Ref<engine::Transform> _youWonImage;
    engine::Ref<engine::ui::Button> _NextButtonImage;

    engine::Transform* NextButtonTransform() const;

    // Bound to the next button: disables it, blocks the window's input and loads the level.
    void _NextButton();

    void Initialize() override;

protected:
    engine::Transform* ResultPicture() const override { return _youWonImage.Get(); }
    engine::ui::Button* ResultButton() const override { return _NextButtonImage.Get(); }
    std::string_view WindowName() const override { return "GameWonWindow"; }
    std::string_view PictureFieldName() const override { return "_youWonImage"; }
    std::string_view ButtonFieldName() const override { return "_NextButtonImage"; }
    void SendPreAppearEvent() override;
    void OnBackgroundShown() override;
    void OnResultButtonPressed() override { _NextButton(); }
    void OnReset() override;
};

}  // namespace orvo
