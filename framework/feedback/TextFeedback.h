// A feedback bubble with a line of text ("Great!", "+10").
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/feedback/BaseFeedback.h"

namespace orvo {

class TextFeedback : public BaseFeedback {
public:
    // Template data.
    engine::Ref<engine::ui::Text> textMesh;

    std::string Text = "Feedback";
    // The label's character spacing eases to this over the duration once the bubble is done.
    float CharacterSpacing = 0;
    engine::Color Color{0, 0, 0, 1};

    TextFeedback* SetText(std::string text) {
        Text = std::move(text);
        return this;
    }

    void OnSpawn() override;
    void OnDespawn() override;

protected:
    // The base defaults, then "Feedback" in opaque black with no spacing.
    void SetDefaults() override;
    void OnPreAppear() override;
    void OnAppearingComplete() override;

private:
    // The spacing tween starts after the bubble went back to the pool: it is stopped when the
    // copy is handed out or taken back again, so it never writes into the next showing.
    void StopSpacingTween();
    engine::tween::Tween _spacingTween;
};

}  // namespace orvo
