// Windows for tests: a window that journals its hooks and whose show and hide animations last a
// chosen number of frames, and builders for window objects and templates.
#pragma once

#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/windows/BaseWindow.h"

namespace window_test {

// Hook calls of every probe window, in order: "Menu.OnPreAppear", "Menu.AppearProgress", ...
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

inline int CountOf(const std::string& entry) {
    int n = 0;
    for (const std::string& e : Journal()) n += e == entry;
    return n;
}

inline int IndexOf(const std::string& entry) {
    for (size_t i = 0; i < Journal().size(); ++i)
        if (Journal()[i] == entry) return static_cast<int>(i);
    return -1;
}

class ProbeWindow : public orvo::BaseWindow {
public:
    int appearFrames = 1;
    int disappearFrames = 1;

    void Initialize() override {
        BaseWindow::Initialize();
        Note("Initialize");
    }

protected:
    void OnPreAppear() override { Note("OnPreAppear"); }
    engine::Routine AppearProgress() override {
        Note("AppearProgress");
        for (int i = 0; i < appearFrames; ++i) co_await engine::NextFrame{};
    }
    void OnAppearingComplete() override {
        BaseWindow::OnAppearingComplete();
        Note("OnAppearingComplete");
    }
    void OnPreDisappear() override { Note("OnPreDisappear"); }
    engine::Routine DisappearProgress() override {
        Note("DisappearProgress");
        for (int i = 0; i < disappearFrames; ++i) co_await engine::NextFrame{};
    }
    void OnDisappearingComplete() override { Note("OnDisappearingComplete"); }

private:
    void Note(const char* hook) { Journal().push_back(name() + "." + hook); }
};

// Distinct window classes for lookups by type.
class OtherWindow : public ProbeWindow {};
class DerivedProbeWindow : public ProbeWindow {};

// A window object with a canvas group (and a canvas when it is a root). Call inside a
// World::BuildScope to build several windows whose hooks run together.
template <class TWindow = ProbeWindow>
TWindow* MakeWindow(const std::string& name, engine::Transform* parent = nullptr, bool activeAtStart = true) {
    engine::World::BuildScope build;  // the window initialises after it is configured
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name, parent);
    if (!parent) object->AddComponent<engine::ui::Canvas>();
    object->AddComponent<engine::ui::CanvasGroup>();
    auto* window = object->AddComponent<TWindow>();
    window->isActiveAtStart = activeAtStart;
    return window;
}

template <class TWindow = ProbeWindow>
engine::Template MakeWindowTemplate(const std::string& name,
                                    engine::ui::RenderMode mode = engine::ui::RenderMode::ScreenSpaceOverlay) {
    return engine::Template::Make<TWindow, engine::ui::RectTransform>(name, [mode](engine::SceneObject& root) {
        root.AddComponent<engine::ui::Canvas>();
        root.AddComponent<engine::ui::CanvasGroup>();
        root.AddComponent<TWindow>()->cameraRenderMode = mode;
    });
}

}  // namespace window_test
