// The tutorial system: makes hand tutorials from its templates, keeps them in the object pool
// under the static canvas's safe-area panel, and hands out the one showing when asked again.
//
//   auto* tutorials = Orvo::GetSystem<TutorialSystem>();
//   tutorials->handTutorialPrefabs.push_back(
//       engine::Template::Make<SlideHandTutorial, engine::ui::RectTransform>("Slide", build));
//   orvo::Show(tutorials->ForceGet<SlideHandTutorial>());   // from any scene
//   tutorials->Hide<SlideHandTutorial>();
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/BaseSystem.h"
#include "framework/tutorial/BaseHandTutorial.h"
#include "framework/tutorial/IHandTutorial.h"

namespace orvo {

class TutorialSystem : public BaseSystem<TutorialSystem> {
public:
    static constexpr const char* MISSING_PREFAB_ERROR =
        "Tutorial prefab can not be found on handTutorialPrefabs List. Please add prefab to list on TutorialService!";

    // Scene data: the templates tutorials are made from, each registered with its root tutorial
    // class (engine::Template::Make<TapHandTutorial, engine::ui::RectTransform>).
    std::vector<engine::Template> handTutorialPrefabs;

    const std::vector<engine::Template>& HandTutorialPrefabs() const { return handTutorialPrefabs; }
    // The live tutorials known to the system, in the order they were added.
    std::vector<IHandTutorial*> HandTutorials() const;

    // The visible tutorial of kind T when there is one; otherwise a copy of the template (the
    // first of kind T among handTutorialPrefabs when none is given) from the object pool, under
    // the safe-area panel and drawn on top. Show it with Appear (orvo::Show).
    template <class T>
    T* ForceGet(const engine::Template* tutorialTemplate = nullptr);
    template <class T>
    void Hide(std::optional<float> delay = std::nullopt, std::optional<float> duration = std::nullopt);

    void Initialize() override;

private:
    // The safe-area panel, asked of the static canvas again while it is not there.
    engine::ui::RectTransform* SafeArea();
    BaseHandTutorial* Spawn(const engine::Template& tutorialTemplate);
    static IHandTutorial* Resolve(engine::ObjectId id);

    engine::Ref<engine::ui::RectTransform> _safeAreaRectTransform;
    // By object id: a tutorial destroyed with its scene drops out instead of dangling.
    std::vector<engine::ObjectId> _handTutorials;
};

template <class T>
T* TutorialSystem::ForceGet(const engine::Template* tutorialTemplate) {
    T* found = nullptr;
    for (auto it = _handTutorials.rbegin(); it != _handTutorials.rend() && !found; ++it)
        found = dynamic_cast<T*>(Resolve(*it));
    if (found && found->IsVisible()) return found;
    if (!tutorialTemplate)
        for (const engine::Template& candidate : handTutorialPrefabs)
            if (candidate.RootIs<T>()) {
                tutorialTemplate = &candidate;
                break;
            }
    if (!tutorialTemplate) {
        engine::Log::Error(MISSING_PREFAB_ERROR);
        return found;
    }
    T* tutorial = dynamic_cast<T*>(Spawn(*tutorialTemplate));
    return tutorial ? tutorial : found;
}

template <class T>
void TutorialSystem::Hide(std::optional<float> delay, std::optional<float> duration) {
    if (T* tutorial = ForceGet<T>()) tutorial->Disappear(delay, duration, false);
}

}  // namespace orvo
