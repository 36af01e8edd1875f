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
#include "engine/ui/Text.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/ui/GamePlayWindow.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/ui/LevelNumberLabel.h"
#include "framework/ui/LineLabel.h"
#include "framework/ui/MainMenuWindow.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {
namespace {

using engine::ui::RectOf;

void FillParent(engine::SceneObject& object) {
    RectOf(object).SetAnchors({0, 0}, {1, 1});
    RectOf(object).SetSizeDelta({0, 0});
    RectOf(object).SetAnchoredPosition({0, 0});
}

// Every window is laid out for a 540 × 960 portrait reference screen, scaled between width and
// height on other screens.
constexpr glm::vec2 REFERENCE_SCREEN{540, 960};

constexpr engine::Color INK{0.16f, 0.19f, 0.24f, 1};
constexpr engine::Color CARD{1, 1, 1, 0.93f};
constexpr engine::Color BAR{0.15f, 0.2f, 0.28f, 0.85f};

// The part every state window shares: full screen, its own canvas and canvas group.
template <class TWindow>
TWindow* BuildWindow(engine::SceneObject& root) {
    FillParent(root);
    root.AddComponent<engine::ui::Canvas>()->SetReferenceResolution(REFERENCE_SCREEN, 0.5f);
    root.AddComponent<engine::ui::CanvasGroup>();
    return root.AddComponent<TWindow>();
}

// A rectangle anchored at a point of its parent (fractions), offset from it, of a fixed size.
engine::SceneObject* Place(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>(name, &parent);
    RectOf(*object).SetAnchors(anchor, anchor);
    RectOf(*object).SetSizeDelta(size);
    RectOf(*object).SetAnchoredPosition(position);
    return object;
}

// A panel that only shows: touches go through it to the game.
engine::ui::Image* Panel(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                         glm::vec2 size, const char* sprite, engine::Color colour) {
    auto* image = Place(parent, name, anchor, position, size)->AddComponent<engine::ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(colour);
    image->SetRaycastTarget(false);
    return image;
}

// A label that fills its parent (a button's caption).
engine::ui::Text* Caption(engine::Transform& parent, const std::string& text, float size) {
    engine::SceneObject* object = engine::SceneObject::Create<engine::ui::RectTransform>("Caption", &parent);
    FillParent(*object);
    auto* label = object->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(engine::colors::White);
    label->SetCharacterSpacing(6);
    label->SetRaycastTarget(false);
    return label;
}

LevelNumberLabel* ShowsLevel(engine::ui::Text* label, const char* format, int offset = 0) {
    auto* number = label->sceneObject().AddComponent<LevelNumberLabel>();
    number->format = format;
    number->offset = offset;
    number->text = label;
    return number;
}

// The result windows' title card at the top of the screen: a title and a level line under it.
void ResultCard(engine::SceneObject& window, const char* title, engine::Color titleColour, const char* levelFormat,
                int levelOffset) {
    engine::ui::Image* card = Panel(window.transform(), "Card", {0.5f, 1}, {0, -130}, {440, 170}, "panel", CARD);
    LineLabel(card->transform(), "Title", title, 26, 64, 54, titleColour);
    ShowsLevel(LineLabel(card->transform(), "Level", "", 100, 40, 30, INK), levelFormat, levelOffset);
}

engine::ui::Button* BuildButton(engine::SceneObject& window, const std::string& name, const char* caption,
                                engine::Color colour) {
    engine::SceneObject* object = Place(window.transform(), name, {0.5f, 0.5f}, {0, -250}, {260, 88});
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetSprite("pill");
    image->SetColor(colour);
    Caption(object->transform(), caption, 40);
    return object->AddComponent<engine::ui::Button>();
}

}  // namespace

// The menu while the game starts: the game's name on a card in the middle of the screen.
engine::Template GameWindowTemplates::MainMenu() {
    return engine::Template::Make<MainMenuWindow, engine::ui::RectTransform>(
        "MainMenuWindow", [](engine::SceneObject& root) {
            BuildWindow<MainMenuWindow>(root);
            engine::ui::Image* card = Panel(root.transform(), "Card", {0.5f, 0.5f}, {0, 80}, {420, 200}, "panel", CARD);
            LineLabel(card->transform(), "Title", "House", 30, 90, 80, {0.55f, 0.29f, 0.23f, 1});
            LineLabel(card->transform(), "Subtitle", "Build it room by room", 128, 44, 30, INK);
        });
}

// While playing: the level number in a bar at the top, clear of the board.
engine::Template GameWindowTemplates::GamePlay() {
    return engine::Template::Make<GamePlayWindow, engine::ui::RectTransform>(
        "GamePlayWindow", [](engine::SceneObject& root) {
            BuildWindow<GamePlayWindow>(root);
            engine::ui::Image* bar = Panel(root.transform(), "LevelBar", {0.5f, 1}, {0, -62}, {230, 64}, "pill", BAR);
            ShowsLevel(LineLabel(bar->transform(), "Level", "", 10, 44, 32, engine::colors::White), "Level {0}");
        });
}

engine::Template GameWindowTemplates::GameWon() {
    return engine::Template::Make<GameWonWindow, engine::ui::RectTransform>(
        "GameWonWindow", [](engine::SceneObject& root) {
            GameWonWindow* window = BuildWindow<GameWonWindow>(root);
            ResultCard(root, "Well done!", {0.24f, 0.56f, 0.27f, 1}, "Level {0} complete", -1);
            window->_NextButtonImage = BuildButton(root, "NextButton", "Next", {0.3f, 0.68f, 0.33f, 1});
        });
}

engine::Template GameWindowTemplates::GameFailed() {
    return engine::Template::Make<GameFailedWindow, engine::ui::RectTransform>(
        "GameFailedWindow", [](engine::SceneObject& root) {
            GameFailedWindow* window = BuildWindow<GameFailedWindow>(root);
            ResultCard(root, "Time's up!", {0.8f, 0.33f, 0.2f, 1}, "Level {0}", 0);
            window->_RetryButtonImage = BuildButton(root, "RetryButton", "Retry", {0.94f, 0.55f, 0.18f, 1});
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
