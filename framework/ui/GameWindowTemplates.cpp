// The state windows' templates.
#include "framework/ui/GameWindowTemplates.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/ui/GamePlayWindow.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/ui/MainMenuWindow.h"
#include "framework/ui/WindowSystem.h"

namespace orvo {
namespace {

engine::ui::RectTransform& Rect(engine::SceneObject& object) {
    return static_cast<engine::ui::RectTransform&>(object.transform());
}

void FillParent(engine::SceneObject& object) {
    Rect(object).SetAnchors({0, 0}, {1, 1});
    Rect(object).SetSizeDelta({0, 0});
    Rect(object).SetAnchoredPosition({0, 0});
}

// The part every state window shares: full screen, its own canvas and canvas group.
template <class TWindow>
TWindow* BuildWindow(engine::SceneObject& root) {
    FillParent(root);
    root.AddComponent<engine::ui::Canvas>();
    root.AddComponent<engine::ui::CanvasGroup>();
    return root.AddComponent<TWindow>();
}

engine::ui::Button* BuildButton(engine::SceneObject& window, const std::string& name, glm::vec2 position) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name, &window.transform());
    Rect(*object).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Rect(*object).SetSizeDelta({400, 140});
    Rect(*object).SetAnchoredPosition(position);
    object->AddComponent<engine::ui::Image>();
    return object->AddComponent<engine::ui::Button>();
}

template <class TWindow>
engine::Template Plain(const char* name) {
    return engine::Template::Make<TWindow, engine::ui::RectTransform>(
        name, [](engine::SceneObject& root) { BuildWindow<TWindow>(root); });
}

}  // namespace

engine::Template GameWindowTemplates::MainMenu() { return Plain<MainMenuWindow>("MainMenuWindow"); }

engine::Template GameWindowTemplates::GamePlay() { return Plain<GamePlayWindow>("GamePlayWindow"); }

engine::Template GameWindowTemplates::GameWon() {
    return engine::Template::Make<GameWonWindow, engine::ui::RectTransform>(
        "GameWonWindow", [](engine::SceneObject& root) {
            GameWonWindow* window = BuildWindow<GameWonWindow>(root);
            window->_NextButtonImage = BuildButton(root, "NextButton", {0, -500});
        });
}

engine::Template GameWindowTemplates::GameFailed() {
    return engine::Template::Make<GameFailedWindow, engine::ui::RectTransform>(
        "GameFailedWindow", [](engine::SceneObject& root) {
            GameFailedWindow* window = BuildWindow<GameFailedWindow>(root);
            window->_RetryButtonImage = BuildButton(root, "RetryButton", {0, -500});
            // Last among the children, over the whole window: an invisible area that catches every
            // touch while a retry loads.
            engine::SceneObject* blocker =
                engine::SceneObject::Create<engine::ui::RectTransform>("Blocker", &root.transform());
            FillParent(*blocker);
            blocker->AddComponent<engine::ui::NonDrawingGraphic>();
            blocker->SetActive(false);
            window->blocker = blocker;
        });
}

void GameWindowTemplates::AddTo(WindowSystem& windows) {
    windows.windowPrefabs.push_back(MainMenu());
    windows.windowPrefabs.push_back(GamePlay());
    windows.windowPrefabs.push_back(GameWon());
    windows.windowPrefabs.push_back(GameFailed());
}

}  // namespace orvo
