// Makes feedback bubbles from their templates, as pooled copies under a canvas (the static main
// canvas unless another is given). A bubble is set up, shown with orvo::Show, and goes back to the
// pool by itself when its animation ends:
//
//   auto* bubble = orvo::Orvo::GetSystem<orvo::FeedbackSystem>()->Create<orvo::EmojiFeedback>();
//   if (bubble) bubble->SetEmojiType(orvo::EmojiType::HeartEyes);
//   orvo::Show(bubble);
#pragma once

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "framework/core/BaseSystem.h"
#include "framework/feedback/BaseFeedback.h"

namespace orvo {

class FeedbackSystem : public BaseSystem<FeedbackSystem> {
public:
    static constexpr const char* MISSING_PREFAB =
        "Feedback prefab can not be found on feedbackPrefabs List. Please add prefab to list on FeedbackService!";

    // Scene data: the bubble templates, each made with its bubble class at the root
    // (engine::Template::Make<TextFeedback, engine::ui::RectTransform>).
    std::vector<engine::Template> feedbackPrefabs;

    // The canvas given, or the static main canvas's; none when neither exists.
    engine::ui::Canvas* Canvas();
    void SetCanvas(engine::ui::Canvas* value) { canvas = value; }

    // A bubble of class T from the template, or from the first template that is a T, under the
    // canvas (a copy back from the pool when there is one), not yet shown. None, with an error,
    // when there is no such template; none when there is no canvas either.
    template <class T>
    T* Create(engine::ui::Canvas* on = nullptr, const engine::Template* feedbackTemplate = nullptr);

private:
    const engine::Template* FindTemplate(bool (*isT)(const engine::Template&)) const;

    engine::Ref<engine::ui::Canvas> canvas;
};

template <class T>
T* FeedbackSystem::Create(engine::ui::Canvas* on, const engine::Template* feedbackTemplate) {
    static_assert(std::is_base_of_v<BaseFeedback, T>, "Create makes feedback bubbles");
    if (!feedbackTemplate) feedbackTemplate = FindTemplate([](const engine::Template& t) { return t.RootIs<T>(); });
    if (!feedbackTemplate) {
        engine::Log::Error("{0}", MISSING_PREFAB);
        return nullptr;
    }
    if (!on) on = Canvas();
    if (!on) {
        engine::Log::Error("FeedbackSystem: there is no canvas to show a {0} on.", feedbackTemplate->name());
        return nullptr;
    }
    engine::SceneObject* copy = engine::ObjectPool::Spawn(*feedbackTemplate, &on->transform());
    T* feedback = copy->GetComponent<T>();
    if (!feedback) {
        engine::Log::Error("FeedbackSystem: the template {0} has no {1} at its root.", feedbackTemplate->name(),
                           engine::TypeName<T>());
        engine::ObjectPool::Despawn(copy);
        return nullptr;
    }
    copy->transform().SetAsLastSibling();
    return feedback;
}

}  // namespace orvo
