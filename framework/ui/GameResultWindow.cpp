// The result screens' reset, show sequence and one-press button.
#include "framework/ui/GameResultWindow.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "framework/ui/TemplateField.h"

namespace orvo {
namespace {

void SetAlpha(engine::ui::Image* image, float alpha) {
    if (!image) return;
    engine::Color colour = image->color();
    colour.a = alpha;
    image->SetColor(colour);
}

}  // namespace

void GameResultWindow::Initialize() {
    BaseWindow::Initialize();
    RequireTemplateField(*this, WindowName(), "_bgImage", static_cast<bool>(_bgImage));
    RequireTemplateField(*this, WindowName(), "_safeAreaCanvasGroup", static_cast<bool>(_safeAreaCanvasGroup));
    RequireTemplateField(*this, WindowName(), PictureFieldName(), ResultPicture() != nullptr);
    if (RequireTemplateField(*this, WindowName(), ButtonFieldName(), ResultButton() != nullptr))
        ResultButton()->onClick.AddListener(this, &GameResultWindow::PressResultButton);
}

void GameResultWindow::OnEnable() {
    BaseWindow::OnEnable();
    // A sequence of an earlier showing that is still playing would make this showing's button
    // pressable early.
    engine::tween::KillByTarget(transform());
    SetAlpha(_bgImage.Get(), 0);
    if (engine::ui::CanvasGroup* content = _safeAreaCanvasGroup.Get()) content->SetAlpha(0);
    OnReset();
}

void GameResultWindow::OnPreAppear() {
    BaseWindow::OnPreAppear();
    SendPreAppearEvent();
    _isPressed = false;
    if (engine::Transform* picture = ResultPicture()) picture->SetLocalScale(glm::vec3(0));
    if (engine::ui::Button* button = ResultButton()) {
        button->transform().SetLocalScale(glm::vec3(0));
        button->SetInteractable(false);
    }
}

engine::Routine GameResultWindow::AppearProgress() {
    namespace tw = engine::tween;
    tw::Sequence sequence = tw::MakeSequence();
    sequence.SetTarget(transform());
    // A part the template left out keeps its place in the timeline, so the button still comes
    // when the sequence says.
    if (engine::ui::Image* background = _bgImage.Get())
        sequence.Append(tw::Fade(*background, BACKGROUND_ALPHA, BACKGROUND_FADE_SECONDS));
    else
        sequence.AppendInterval(BACKGROUND_FADE_SECONDS);
    // The callbacks reach this window only while the sequence lives, and it dies with the window.
    sequence.AppendCallback([this] { OnBackgroundShown(); });
    if (engine::ui::CanvasGroup* content = _safeAreaCanvasGroup.Get())
        sequence.Append(tw::Fade(*content, 1.0f, CONTENT_FADE_SECONDS));
    else
        sequence.AppendInterval(CONTENT_FADE_SECONDS);
    if (engine::Transform* picture = ResultPicture())
        sequence.Append(tw::Scale(*picture, 1.0f, GROW_SECONDS).SetEase(tw::Ease::OutBack));
    else
        sequence.AppendInterval(GROW_SECONDS);
    if (engine::ui::Button* button = ResultButton())
        sequence.Append(tw::Scale(button->transform(), 1.0f, GROW_SECONDS).SetEase(tw::Ease::OutBack));
    else
        sequence.AppendInterval(GROW_SECONDS);
    sequence.AppendCallback([this] {
        if (engine::ui::Button* pressable = ResultButton()) pressable->SetInteractable(true);
    });
    co_await engine::NextFrame{};
}

bool GameResultWindow::TakePress() {
    if (_isPressed) return false;
    _isPressed = true;
    if (engine::ui::Button* button = ResultButton()) button->SetInteractable(false);
    return true;
}

}  // namespace orvo
