// The text bubble's label and its spacing tween.
#include "framework/feedback/TextFeedback.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

namespace orvo {

void TextFeedback::SetDefaults() {
    BaseFeedback::SetDefaults();
    Text = "Feedback";
    CharacterSpacing = 0;
    Color = {0, 0, 0, 1};
}

void TextFeedback::StopSpacingTween() {
    if (!_spacingTween.IsActive()) return;
    _spacingTween.Kill();
    // Where the finished tween would have left it.
    if (engine::ui::Text* label = textMesh.Get()) label->SetCharacterSpacing(0);
}

void TextFeedback::OnSpawn() {
    StopSpacingTween();
    BaseFeedback::OnSpawn();
}

void TextFeedback::OnDespawn() {
    StopSpacingTween();
    BaseFeedback::OnDespawn();
}

void TextFeedback::OnPreAppear() {
    BaseFeedback::OnPreAppear();
    if (engine::ui::Text* label = textMesh.Get()) {
        label->SetText(Text);
        label->SetColor(Color);
    }
}

void TextFeedback::OnAppearingComplete() {
    // Going back to the pool puts the defaults back: the spacing this showing asked for is read first.
    const float spacing = CharacterSpacing;
    BaseFeedback::OnAppearingComplete();
    engine::ui::Text* label = textMesh.Get();
    if (!label) return;
    engine::Ref<engine::ui::Text> target = label;
    _spacingTween = engine::tween::CharacterSpacing(*label, spacing, duration).OnComplete([target] {
        if (engine::ui::Text* done = target.Get()) done->SetCharacterSpacing(0);
    });
}

}  // namespace orvo
