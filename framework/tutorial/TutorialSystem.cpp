// The tutorial registry and the placing of pooled tutorials.
#include "framework/tutorial/TutorialSystem.h"

#include <algorithm>

#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Orvo.h"
#include "framework/ui/StaticMainCanvas.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {

IHandTutorial* TutorialSystem::Resolve(engine::ObjectId id) {
    return dynamic_cast<IHandTutorial*>(engine::Object::Find(id));
}

std::vector<IHandTutorial*> TutorialSystem::HandTutorials() const {
    std::vector<IHandTutorial*> live;
    for (engine::ObjectId id : _handTutorials)
        if (IHandTutorial* tutorial = Resolve(id)) live.push_back(tutorial);
    return live;
}

engine::ui::RectTransform* TutorialSystem::SafeArea() {
    if (engine::ui::RectTransform* safeArea = _safeAreaRectTransform.Get()) return safeArea;
    // The static canvas is made by the start-up scene, not from a window template: asking the
    // window system to make one would only log a missing template. One that has not run yet (and
    // so has not registered) is found in the scene.
    auto* windows = Orvo::GetSystem<WindowSystem>();
    StaticMainCanvas* canvas = windows ? windows->Get<StaticMainCanvas>() : nullptr;
    if (!canvas) canvas = engine::FindObjectOfType<StaticMainCanvas>();
    if (canvas) _safeAreaRectTransform = canvas->SafeAreaRectTransform();
    return _safeAreaRectTransform.Get();
}

BaseHandTutorial* TutorialSystem::Spawn(const engine::Template& tutorialTemplate) {
    engine::SceneObject* copy = engine::ObjectPool::Spawn(tutorialTemplate, SafeArea(), false);
    auto* tutorial = copy ? copy->GetComponent<BaseHandTutorial>() : nullptr;
    if (!tutorial) {
        engine::Log::Error("The tutorial template '{}' has no hand tutorial at its root.", tutorialTemplate.name());
        if (copy) engine::ObjectPool::Despawn(copy);
        return nullptr;
    }
    tutorial->ForceInitialize();
    copy->transform().SetAsLastSibling();
    std::erase_if(_handTutorials, [](engine::ObjectId id) { return !Resolve(id); });
    if (std::find(_handTutorials.begin(), _handTutorials.end(), tutorial->objectId()) == _handTutorials.end())
        _handTutorials.push_back(tutorial->objectId());
    return tutorial;
}

void TutorialSystem::Initialize() {
    BaseSystem<TutorialSystem>::Initialize();
    _safeAreaRectTransform = nullptr;
    SafeArea();
    _handTutorials.clear();
    if (auto* windows = Orvo::GetSystem<WindowSystem>())
        for (IWindow* window : windows->Windows())
            if (auto* tutorial = dynamic_cast<IHandTutorial*>(window))
                if (auto* object = dynamic_cast<engine::Object*>(tutorial))
                    _handTutorials.push_back(object->objectId());
}

}  // namespace orvo
