// Base component of every pop-up: a window made on demand, closed by a tap on its dimmed
// background, and destroyed at the end of the frame in which its hide routine finishes (which
// also takes it out of the window registry). The next show makes a fresh copy.
//
// The pop-up's object carries the background graphic and, on it or below, the background button
// (the first button found); its first child holds the contents. It is a window like any other and
// an IPopUp beside that, so the window system and the window's own hooks see one IWindow.
#pragma once

#include <optional>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/IPopUp.h"
#include "framework/windows/BaseWindow.h"

namespace orvo {

class BasePopUp : public BaseWindow, public IPopUp {
public:
    // Found on first use; none when the pop-up lacks that part.
    engine::ui::RectTransform* contentsRectTransform();
    engine::ui::Graphic* backgroundGraphic();
    engine::ui::Button* backgroundButton();
    // A self-destruction is pending.
    bool IsDestroying() const { return destroyCoroutine.IsRunning(); }

    // Background taps close the pop-up. The base window's initialisation only re-enters the
    // window's own, so it is not called here.
    void Initialize() override;
    // Hides the pop-up at once, without delay.
    void OnBackgroundTap() override;

protected:
    void OnDisappearingComplete() override;

private:
    // The button's listener: a pair of this pop-up and a member, so it drops out with the pop-up.
    void BackgroundClicked();
    engine::Routine DestroyAtEndOfFrame();

    engine::Ref<engine::ui::RectTransform> _contentsRectTransform;
    engine::Ref<engine::ui::Graphic> _backGroundGraphic;
    engine::Ref<engine::ui::Button> _backgroundButton;
    engine::RoutineHandle destroyCoroutine;
};

}  // namespace orvo
