// The ready-made bubble layouts.
#include "framework/feedback/FeedbackTemplates.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/feedback/EmojiFeedback.h"
#include "framework/feedback/TextFeedback.h"
#include "framework/windows/WindowLayout.h"

namespace orvo {
namespace {

constexpr glm::vec2 kMiddle{0.5f, 0.5f};

// The bubble's root (a point where it is placed, with its canvas group) and its content.
engine::SceneObject* Root(engine::SceneObject& root, glm::vec2 size) {
    // Root and content get the same size, but only the content is scaled and turned.
    engine::ui::RectOf(root).SetSizeDelta(size);
    // The group is what BaseFeedback fades. With raycasts off, the bubble does not catch touches
    // meant for the interface beneath it.
    root.AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
    return WindowLayout::Place(root.transform(), "Content", kMiddle, {0, 0}, size);
}

}  // namespace

engine::Template FeedbackTemplates::Text() {
    return engine::Template::Make<TextFeedback, engine::ui::RectTransform>(
        "TextFeedback", [](engine::SceneObject& root) {
            engine::SceneObject* content = Root(root, {TEXT_WIDTH, TEXT_HEIGHT});
            auto* pill = content->AddComponent<engine::ui::Image>();
            pill->SetSprite("pill");
            pill->SetColor(engine::colors::White);
            pill->SetRaycastTarget(false);
            // The caption starts empty; the game sets its text on each bubble it creates.
            engine::ui::Text* label = WindowLayout::Caption(content->transform(), "", 40);
            label->SetCharacterSpacing(0);
            // The bubble component sits on the root because FeedbackSystem::Create looks for it
            // there, both when choosing a template and on the spawned copy.
            auto* bubble = root.AddComponent<TextFeedback>();
            // Without this reference the bubble would have nothing to grow or swing, and its show
            // would end immediately.
            bubble->content = &engine::ui::RectOf(*content);
            bubble->textMesh = label;
        });
}

engine::Template FeedbackTemplates::Emoji() {
    return engine::Template::Make<EmojiFeedback, engine::ui::RectTransform>(
        "EmojiFeedback", [](engine::SceneObject& root) {
            engine::SceneObject* content = Root(root, {EMOJI_SIZE, EMOJI_SIZE});
            // No sprite is chosen here; EmojiFeedback sets it from the emoji type each time the
            // bubble is about to appear.
            auto* face = content->AddComponent<engine::ui::Image>();
            face->SetRaycastTarget(false);
            auto* bubble = root.AddComponent<EmojiFeedback>();
            bubble->content = &engine::ui::RectOf(*content);
            bubble->image = face;
            // A game with its own faces can replace these records, as long as each type it shows
            // has one.
            bubble->emojiSpriteData = EmojiSpriteData::Drawn();
        });
}

}  // namespace orvo
