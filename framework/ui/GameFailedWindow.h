// The failed screen: the dim background, the failure picture and the retry button, which loads
// the same level again (a failure does not advance the level system). The show sequence is
// GameResultWindow's; the picture's step takes its time even when the picture is switched off
// (a time-out shows the window without it).
#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/ui/GameResultWindow.h"

namespace orvo {

class GameFailedWindow : public GameResultWindow {
public:
    // Template data.
    engine::Ref<engine::Transform> outOfSpaceImage;
    engine::Ref<engine::ui::Button> _RetryButtonImage;

    engine::Transform* RetryButtonTransform() const;

    // Bound to the retry button: disables it, switches the blocker on (until the window's next
    // show) and loads the level.
    void _RetryButton();

protected:
    engine::Transform* ResultPicture() const override { return outOfSpaceImage.Get(); }
    engine::ui::Button* ResultButton() const override { return _RetryButtonImage.Get(); }
    std::string_view WindowName() const override { return "GameFailedWindow"; }
    std::string_view PictureFieldName() const override { return "outOfSpaceImage"; }
    std::string_view ButtonFieldName() const override { return "_RetryButtonImage"; }
    void SendPreAppearEvent() override;
    void OnResultButtonPressed() override { _RetryButton(); }
};

}  // namespace orvo
