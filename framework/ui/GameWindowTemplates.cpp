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
#include "framework/windows/WindowLayout.h"
#include "framework/windows/WindowSystem.h"

namespace orvo {
namespace {

using Layout = WindowLayout;

// Puts the number component on the label's own object and hands it the text to write to. The
// format's {0} is the place of the level number, and the offset shifts that number from the level
// system's current one. The format pointer comes from string literals here, which live as long as
// the program.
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
    engine::ui::Image* card =
        Layout::Panel(window.transform(), "Card", {0.5f, 1}, {0, -130}, {440, 170}, "panel", Layout::CARD);
    LineLabel(card->transform(), "Title", title, 26, 64, 54, titleColour);
    // The text starts empty because the component added around it supplies the line.
    ShowsLevel(LineLabel(card->transform(), "Level", "", 100, 40, 30, Layout::INK), levelFormat, levelOffset);
}

}  // namespace

// The menu while the game starts: the game's name on a card in the middle of the screen.
engine::Template GameWindowTemplates::MainMenu() {
    // The first type argument names the root's window class and must match the class BuildWindow
    // is given in the builder. The builder captures nothing, so it depends on no object that could
    // be gone when it runs.
    return engine::Template::Make<MainMenuWindow, engine::ui::RectTransform>(
        "MainMenuWindow", [](engine::SceneObject& root) {
            // The returned window is not kept: this template has no button or blocker to hand to
            // it.
            Layout::BuildWindow<MainMenuWindow>(root);
            engine::ui::Image* card =
                Layout::Panel(root.transform(), "Card", {0.5f, 0.5f}, {0, 80}, {420, 200}, "panel", Layout::CARD);
            LineLabel(card->transform(), "Title", "House", 30, 90, 80, {0.55f, 0.29f, 0.23f, 1});
            LineLabel(card->transform(), "Subtitle", "Build it room by room", 128, 44, 30, Layout::INK);
        });
}

// While playing: the level number in a bar at the top, clear of the board.
engine::Template GameWindowTemplates::GamePlay() {
    return engine::Template::Make<GamePlayWindow, engine::ui::RectTransform>(
        "GamePlayWindow", [](engine::SceneObject& root) {
            Layout::BuildWindow<GamePlayWindow>(root);
            engine::ui::Image* bar =
                Layout::Panel(root.transform(), "LevelBar", {0.5f, 1}, {0, -62}, {230, 64}, "pill", Layout::BAR);
            // With no offset given, the bar names the level being played.
            ShowsLevel(LineLabel(bar->transform(), "Level", "", 10, 44, 32, engine::colors::White), "Level {0}");
        });
}

engine::Template GameWindowTemplates::GameWon() {
    return engine::Template::Make<GameWonWindow, engine::ui::RectTransform>(
        "GameWonWindow", [](engine::SceneObject& root) {
            GameWonWindow* window = Layout::BuildWindow<GameWonWindow>(root);
            // By the time this card shows, the win has moved the level system on, so the offset of
            // -1 names the level just finished: at level 6 the card reads "Level 5 complete".
            ResultCard(root, "Well done!", {0.24f, 0.56f, 0.27f, 1}, "Level {0} complete", -1);
            // The button has to be stored in the window's field, since the window reaches its
            // parts through such references and not by object name.
            window->_NextButtonImage = Layout::BuildButton(root, "NextButton", "Next", {0.3f, 0.68f, 0.33f, 1});
        });
}

engine::Template GameWindowTemplates::GameFailed() {
    return engine::Template::Make<GameFailedWindow, engine::ui::RectTransform>(
        "GameFailedWindow", [](engine::SceneObject& root) {
            GameFailedWindow* window = Layout::BuildWindow<GameFailedWindow>(root);
            // A failure leaves the level number as it was, so the offset is 0 and the card names
            // the level that Retry loads again.
            ResultCard(root, "Time's up!", {0.8f, 0.33f, 0.2f, 1}, "Level {0}", 0);
            // ResultButton returns this field, and GameResultWindow::Initialize binds the press
            // through it; left unset, the button would be logged as missing, never grow in and
            // never react.
            window->_RetryButtonImage = Layout::BuildButton(root, "RetryButton", "Retry", {0.94f, 0.55f, 0.18f, 1});
            // Last among the children, over the whole window: an invisible area that catches every
            // touch while a retry loads.
            engine::SceneObject* blocker =
                engine::SceneObject::Create<engine::ui::RectTransform>("Blocker", &root.transform());
            Layout::FillParent(*blocker);
            blocker->AddComponent<engine::ui::NonDrawingGraphic>();
            // Off until a retry is pressed; active from the start, it would lie over the retry
            // button and take its touches.
            blocker->SetActive(false);
            // The window needs this reference to switch the blocker on from _RetryButton.
            window->blocker = blocker;
        });
}

// Each call appends four more entries without looking for existing ones, so it is meant to run
// once per window system.
void GameWindowTemplates::AddTo(WindowSystem& windows) {
    windows.windowPrefabs.push_back(MainMenu());
    windows.windowPrefabs.push_back(GamePlay());
    windows.windowPrefabs.push_back(GameWon());
    windows.windowPrefabs.push_back(GameFailed());
}

}  // namespace orvo
