// Hand tutorials for tests: a static canvas with its safe-area panel, templates of every kind
// with all their parts, a main camera looking straight down, and a pointer-down sent as the touch
// input system sends it.
#pragma once

#include <string>

#include "engine/input/Finger.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "framework/core/CameraSystem.h"
#include "framework/input/PointerDownEvent.h"
#include "framework/tutorial/EightSlideHandTutorial.h"
#include "framework/tutorial/InfoTutorial.h"
#include "framework/tutorial/SlideHandTutorial.h"
#include "framework/tutorial/SwipeHandTutorial.h"
#include "framework/tutorial/TapHandTutorial.h"
#include "framework/ui/StaticMainCanvas.h"

namespace tutorial_test {

inline engine::ui::RectTransform& Rect(engine::SceneObject& object) { return engine::ui::RectOf(object); }

inline engine::SceneObject* Child(engine::Transform& parent, const std::string& name) {
    return engine::SceneObject::Create<engine::ui::RectTransform>(name, &parent);
}

// The static canvas over the screen and its safe-area panel, which tutorials are placed under.
inline engine::ui::RectTransform* MakeStaticCanvas() {
    engine::World::BuildScope build;
    engine::SceneObject* root = engine::SceneObject::Create<engine::ui::RectTransform>("StaticMainCanvas");
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::CanvasGroup>();
    root->AddComponent<orvo::StaticMainCanvas>();
    engine::SceneObject* safe = Child(root->transform(), "SafeArea");
    Rect(*safe).SetAnchors({0, 0}, {1, 1});
    Rect(*safe).SetSizeDelta({0, 0});
    safe->AddComponent<engine::ui::SafeAreaFitter>();
    return &Rect(*safe);
}

// Every part a kind may use: the hand on a panel over a tap ring, a caption, and for the
// eight-slide kind an animation player with a "Hand" clip one second long.
template <class T>
engine::Template MakeTemplate(const std::string& name) {
    return engine::Template::Make<T, engine::ui::RectTransform>(name, [](engine::SceneObject& root) {
        root.AddComponent<engine::ui::CanvasGroup>();
        engine::SceneObject* panel = Child(root.transform(), "HandPanel");
        engine::SceneObject* ring = Child(panel->transform(), "TapRing");
        auto* ringImage = ring->AddComponent<engine::ui::Image>();
        engine::SceneObject* hand = Child(panel->transform(), "Hand");
        auto* handImage = hand->AddComponent<engine::ui::Image>();
        engine::SceneObject* caption = Child(root.transform(), "Caption");
        auto* tutorial = root.AddComponent<T>();
        tutorial->handImage = handImage;
        tutorial->handRectTransform = &Rect(*hand);
        tutorial->textRectTransform = &Rect(*caption);
        if constexpr (requires { tutorial->tapRectTransform; }) {
            tutorial->tapRectTransform = &Rect(*ring);
            tutorial->tapImage = ringImage;
            tutorial->handPanel = &Rect(*panel);
        }
        if constexpr (std::is_same_v<T, orvo::EightSlideHandTutorial>) {
            auto* animator = hand->AddComponent<engine::ui::Animator>();
            animator->AddClip(
                {.trigger = "Hand",
                 .target = &Rect(*hand),
                 .keys = {{0, {0, 0}}, {0.25f, {50, 50}}, {0.5f, {0, 0}}, {0.75f, {-50, 50}}, {1, {0, 0}}}});
        }
    });
}

// Looks straight down at the ground from above the origin; screen up is world +z.
inline engine::Camera* MakeMainCamera() {
    engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
    object->SetTag(orvo::CameraSystem::MAIN_CAMERA_TAG);
    object->transform().SetPosition({0, 20, 0});
    object->transform().SetEulerAngles({90, 0, 0});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(8);
    return camera;
}

inline void PointerDown() { orvo::PointerDownEvent::Create(engine::Finger{}).Send(); }

}  // namespace tutorial_test
