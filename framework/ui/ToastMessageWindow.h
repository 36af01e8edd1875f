// A one-line message that flashes over the game: it fades in, holds and fades out (1.4 s) while its
// panel rises from 250 units below its place (2 s). A second message before the first is gone
// starts both animations again with the new text. The window stays shown; only the message fades.
//
//   auto* toast = windows->ForceGet<ToastMessageWindow>();
//   orvo::Show(toast);
//   if (toast) toast->ShowPanel("Saved");
#pragma once

#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/windows/BaseWindow.h"

namespace orvo {

class ToastMessageWindow : public BaseWindow {
public:
    static constexpr float FADE_SECONDS = 0.1f;
    static constexpr float HOLD_SECONDS = 1.2f;
    static constexpr float RISE_SECONDS = 2;
    static constexpr float RISE_FROM_Y = -250;

    // Template data.
    engine::Ref<engine::ui::CanvasGroup> textCanvasGroup;
    engine::Ref<engine::ui::RectTransform> textPanelRectTransform;
    engine::Ref<engine::ui::Text> toastText;

    void ShowPanel(const std::string& message);

    void Initialize() override;
    // Stops the message's animations.
    void OnDisable() override;
};

}  // namespace orvo
