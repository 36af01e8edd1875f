// Plain templates of the four state windows for framework tests: full-screen windows laid out for
// a 540 × 960 reference screen (twice that on the 1080 × 1920 test screen), the result windows
// with every template part: a full-screen background, the content group on the safe area, a
// picture, confetti (a particle effect that plays when enabled) and a button of 260 × 88 at 250
// below the middle, so at (540, 460) on the test screen. `unset` leaves the named parts out.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/ui/GamePlayWindow.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/ui/MainMenuWindow.h"
#include "framework/windows/WindowSystem.h"

namespace state_windows {

// The cast is unchecked: the object must have been created with a RectTransform, as FullScreen and
// the Template::Make calls here do. An object with a plain transform would give undefined
// behavior.
inline engine::ui::RectTransform& RectOf(engine::SceneObject& object) {
    return static_cast<engine::ui::RectTransform&>(object.transform());
}

// Anchors at the parent's corners with no extra size make the object as large as its parent,
// whatever the screen.
inline engine::SceneObject* FullScreen(const char* name, engine::Transform& parent) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name, &parent);
    RectOf(*object).SetAnchors({0, 0}, {1, 1});
    RectOf(*object).SetSizeDelta({0, 0});
    return object;
}

// Sets up the parts a window needs on its root, the canvas and the canvas group, before adding the
// window component, so both are there when it arrives. Returns the window so that the caller can
// fill in its fields.
template <class TWindow>
TWindow* Root(engine::SceneObject& root) {
    RectOf(root).SetAnchors({0, 0}, {1, 1});
    RectOf(root).SetSizeDelta({0, 0});
    root.AddComponent<engine::ui::Canvas>()->SetReferenceResolution({540, 960}, 0.5f);
    root.AddComponent<engine::ui::CanvasGroup>();
    return root.AddComponent<TWindow>();
}

// The parts both result windows share; returns the content group's object.
template <class TWindow>
engine::SceneObject* ResultParts(engine::SceneObject& root, TWindow& window, const std::set<std::string>& unset,
                                 engine::Ref<engine::Transform>& picture, engine::Ref<engine::ui::Button>& button) {
    // The background is created before the safe area, which puts it behind the content. The last
    // two parameters refer to fields of the window, since the two result windows name these fields
    // differently.
    engine::SceneObject* background = FullScreen("Background", root.transform());
    auto* image = background->AddComponent<engine::ui::Image>();
    image->SetColor({0, 0, 0, 1});
    // The background covers the screen but lets touches pass.
    image->SetRaycastTarget(false);
    // Leaving a part out means that the window's reference stays empty; the object itself is still
    // created. The names to use are _bgImage, _safeAreaCanvasGroup, picture and button.
    if (!unset.count("_bgImage")) window._bgImage = image;
    engine::SceneObject* safe = FullScreen("SafeArea", root.transform());
    safe->AddComponent<engine::ui::SafeAreaFitter>();
    auto* group = safe->AddComponent<engine::ui::CanvasGroup>();
    if (!unset.count("_safeAreaCanvasGroup")) window._safeAreaCanvasGroup = group;
    engine::SceneObject* title = engine::SceneObject::Create<engine::ui::RectTransform>("Picture", &safe->transform());
    // With the safe area filling the test screen, this is 600 × 240 pixels around (540, 1360): 200
    // units above the middle are 400 pixels over 960.
    RectOf(*title).SetSizeDelta({300, 120});
    RectOf(*title).SetAnchoredPosition({0, 200});
    if (!unset.count("picture")) picture = &title->transform();
    engine::SceneObject* pressable =
        engine::SceneObject::Create<engine::ui::RectTransform>("Button", &safe->transform());
    // On the test screen 520 × 176 pixels, so a press lands on it from x 280 to 800 and y 372 to
    // 548.
    RectOf(*pressable).SetSizeDelta({260, 88});
    RectOf(*pressable).SetAnchoredPosition({0, -250});
    pressable->AddComponent<engine::ui::Image>();
    auto* component = pressable->AddComponent<engine::ui::Button>();
    if (!unset.count("button")) button = component;
    return safe;
}

// The set is captured by value because the builder runs later, when a window is made; the caller's
// set, or the default one, may be gone by then. Won alone also accepts _confettiParent.
inline engine::Template Won(const std::set<std::string>& unset = {}) {
    return engine::Template::Make<orvo::GameWonWindow, engine::ui::RectTransform>(
        "GameWonWindow", [unset](engine::SceneObject& root) {
            auto* window = Root<orvo::GameWonWindow>(root);
            engine::SceneObject* safe =
                ResultParts(root, *window, unset, window->_youWonImage, window->_NextButtonImage);
            engine::SceneObject* confetti =
                engine::SceneObject::Create<engine::ui::RectTransform>("Confetti", &safe->transform());
            engine::ParticleEffectSettings settings;
            // Playing starts as soon as the object is enabled and goes on in a loop, so it does
            // not run out while a test is looking.
            settings.playOnEnable = true;
            settings.loop = true;
            confetti->AddComponent<engine::ParticleEffect>(settings);
            if (!unset.count("_confettiParent")) window->_confettiParent = &confetti->transform();
        });
}

// Takes the names that ResultParts knows. The blocker is not among them and is always set.
inline engine::Template Failed(const std::set<std::string>& unset = {}) {
    return engine::Template::Make<orvo::GameFailedWindow, engine::ui::RectTransform>(
        "GameFailedWindow", [unset](engine::SceneObject& root) {
            auto* window = Root<orvo::GameFailedWindow>(root);
            ResultParts(root, *window, unset, window->outOfSpaceImage, window->_RetryButtonImage);
            // Last, over the whole window: catches every touch while a retry loads.
            engine::SceneObject* blocker = FullScreen("Blocker", root.transform());
            blocker->AddComponent<engine::ui::NonDrawingGraphic>();
            // Off at first, as it would otherwise take the touches meant for the retry button
            // beneath it.
            blocker->SetActive(false);
            window->blocker = blocker;
        });
}

// Makes new templates on each call, with the result windows complete. The menu and play windows
// consist of their root alone.
inline std::vector<engine::Template> All() {
    return {engine::Template::Make<orvo::MainMenuWindow, engine::ui::RectTransform>(
                "MainMenuWindow", [](engine::SceneObject& root) { Root<orvo::MainMenuWindow>(root); }),
            engine::Template::Make<orvo::GamePlayWindow, engine::ui::RectTransform>(
                "GamePlayWindow", [](engine::SceneObject& root) { Root<orvo::GamePlayWindow>(root); }),
            Won(), Failed()};
}

// Adds to the templates already there and replaces none, so a second call would list each window
// twice. The list is a temporary that lives as long as the loop, which is why its elements can be
// moved out.
inline void AddTo(orvo::WindowSystem& windows) {
    for (engine::Template& window : All()) windows.windowPrefabs.push_back(std::move(window));
}

}  // namespace state_windows
