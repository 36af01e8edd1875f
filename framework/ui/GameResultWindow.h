// Base of the two result screens, won and failed: a full-screen dim background, the content group
// inside the safe area, a picture and a button that grow in one after the other. Every showing
// starts from a transparent background and content and from zero-scaled picture and button; the
// button is pressable only from the end of the show sequence until it is pressed.
//
// The show sequence, one tween sequence tagged with the window's transform (1.201 s in all):
//   background alpha to 0.8 over 0.2 s, then OnBackgroundShown (the won window's confetti)
//   content alpha to 1 over 0.001 s
//   picture scale to 1 over 0.5 s, out-back
//   button scale to 1 over 0.5 s, out-back, then the button becomes pressable
// The window's show routine does not wait for it: the window is visible while the sequence plays.
#pragma once

#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/windows/BaseWindow.h"

namespace orvo {

class GameResultWindow : public BaseWindow {
public:
    static constexpr float BACKGROUND_ALPHA = 0.8f;
    static constexpr float BACKGROUND_FADE_SECONDS = 0.2f;
    static constexpr float CONTENT_FADE_SECONDS = 0.001f;
    static constexpr float GROW_SECONDS = 0.5f;
    static constexpr float SEQUENCE_SECONDS = BACKGROUND_FADE_SECONDS + CONTENT_FADE_SECONDS + 2 * GROW_SECONDS;

    // Template data.
    engine::Ref<engine::ui::Image> _bgImage;
    engine::Ref<engine::ui::CanvasGroup> _safeAreaCanvasGroup;

    // Checks the template's parts (an unset one is logged and left out of the sequence, whose
    // timing stays the same) and binds the button.
    void Initialize() override;
    // Every activation, so every showing, starts from a transparent, shrunk screen.
    void OnEnable() override;

protected:
    // The derived window's parts and the name it gives them in its template.
    virtual engine::Transform* ResultPicture() const = 0;
    virtual engine::ui::Button* ResultButton() const = 0;
    virtual std::string_view WindowName() const = 0;
    virtual std::string_view PictureFieldName() const = 0;
    virtual std::string_view ButtonFieldName() const = 0;
    // The pre-appear event of the derived window.
    virtual void SendPreAppearEvent() = 0;
    // When the background has faded in.
    virtual void OnBackgroundShown() {}
    // Bound to the button; the derived window does its press here.
    virtual void OnResultButtonPressed() = 0;
    // What a fresh activation resets besides the alphas.
    virtual void OnReset() {}

    void OnPreAppear() override;
    engine::Routine AppearProgress() override;

    // Disables the button; false when this showing's press was taken already.
    bool TakePress();

private:
    void PressResultButton() { OnResultButtonPressed(); }

    bool _isPressed = false;
};

}  // namespace orvo
