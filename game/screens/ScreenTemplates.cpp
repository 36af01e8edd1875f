// The state windows' and the toast's layouts.
#include "game/screens/ScreenTemplates.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/ParticleGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/popups/SettingsPanel.h"
#include "framework/ui/AnimatedButton.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/ui/GamePlayWindow.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/ui/LevelNumberLabel.h"
#include "framework/ui/LevelPanel.h"
#include "framework/ui/MainMenuWindow.h"
#include "framework/ui/PlayButton.h"
#include "framework/ui/RestartButton.h"
#include "framework/ui/ToastMessageWindow.h"
#include "game/screens/ScreenKit.h"
#include "game/screens/ScreenLayout.h"

namespace house {
namespace {

using namespace screens;
using L = ScreenLayout;

// The sorting orders of the screens' canvases: state windows, then the toast over them.
constexpr int kStateWindowOrder = 0;
constexpr int kToastOrder = 20;

// Anchors are fractions of the parent, x from left to right and y from bottom to top. Offsets are
// measured from the anchor with y growing upwards, so a distance below kTop must be negated while
// one above kBottom stays positive.
constexpr glm::vec2 kTop{0.5f, 1};
constexpr glm::vec2 kBottom{0.5f, 0};
constexpr glm::vec2 kMiddle{0.5f, 0.5f};

// Makes the root a screen canvas and adds the window's component to that same object. The window
// is returned so that a layout can fill in its references as it creates the parts.
template <class TWindow>
TWindow* WindowRoot(engine::SceneObject& root, int sortingOrder = kStateWindowOrder) {
    ScreenRoot(root, sortingOrder);
    return root.AddComponent<TWindow>();
}

// Puts the label component on the same object as its text. Callers pass a text that is still
// empty, since the words come from format and the level number. The won card passes an offset of
// -1 to name the level just finished, the failed card passes 0.
orvo::LevelNumberLabel* ShowsLevel(engine::ui::Text* label, const char* format, int offset) {
    auto* number = label->sceneObject().AddComponent<orvo::LevelNumberLabel>();
    number->format = format;
    number->offset = offset;
    number->text = label;
    return number;
}

// The result card hanging from the safe area's top: a title over a level line.
engine::SceneObject* ResultCard(engine::Transform& safe, const char* title, engine::Color titleColour,
                                const char* levelFormat, int levelOffset) {
    // ResultCardTop is the distance to the card's upper edge, but a picture is placed by its
    // centre, so half the height is added. A top of 100 and a height of 200 would put the centre
    // 200 below the anchor.
    const float middle = L::ResultCardTop + L::ResultCardSize.y / 2;
    engine::ui::Image* card = Picture(safe, "Card", kTop, {0, -middle}, L::ResultCardSize, "panel", L::Card);
    Line(card->transform(), "Title", title, 26, 64, 54, titleColour);
    ShowsLevel(Line(card->transform(), "Level", "", 100, 40, 30, L::Ink), levelFormat, levelOffset);
    return &card->sceneObject();
}

// The full-screen dim behind a result: dark at the edges, clear over the house in the middle.
engine::ui::Image* Vignette(engine::Transform& root) {
    auto* image = FullScreen("Background", root)->AddComponent<engine::ui::Image>();
    image->SetSprite("vignette");
    // Alpha starts at 0, so the dim stays unseen until something raises it. The result windows
    // receive this image as _bgImage.
    image->SetColor({0.05f, 0.07f, 0.1f, 0});
    // The image spans the whole screen, so as a raycast target it would take touches meant for
    // things beneath it.
    image->SetRaycastTarget(false);
    return image;
}

// Play, Next and Retry all come from here, which keeps them at one place and one size across the
// windows. The result is the button component itself, also where it is stored in a field named as
// an image.
engine::ui::Button* ResultButton(engine::Transform& safe, const char* name, const char* caption, engine::Color colour) {
    return PillButton(safe, name, caption, kBottom, {0, L::ResultButtonBottom}, L::ResultButtonSize, colour);
}

// A clock face: what ran out when a timed level is lost.
engine::SceneObject* Clock(engine::Transform& safe) {
    // Later children draw over earlier ones, so the order below matters: face, rim, the two hands,
    // then the hub.
    engine::SceneObject* clock = Place(safe, "OutOfTime", kMiddle, {0, 40}, {170, 170});
    Picture(clock->transform(), "Face", kMiddle, {0, 0}, {170, 170}, "circle", L::Card);
    Picture(clock->transform(), "Rim", kMiddle, {0, 0}, {170, 170}, "ring", L::Retry);
    engine::ui::Image* minute = Picture(clock->transform(), "MinuteHand", kMiddle, {0, 30}, {12, 70}, "pill", L::Ink);
    RectOf(minute->sceneObject()).SetPivot({0.5f, 0.08f});
    // The anchored position is that of the pivot, so it is set again once the pivot has moved to
    // the hand's lower end. The pivot lies 0.08 * 70 = 5.6 above that end, so the hand runs from
    // -8.6 to 61.4 around the clock's centre.
    RectOf(minute->sceneObject()).SetAnchoredPosition({0, -3});
    engine::ui::Image* hour = Picture(clock->transform(), "HourHand", kMiddle, {0, 0}, {12, 48}, "pill", L::Ink);
    RectOf(hour->sceneObject()).SetPivot({0.5f, 0.1f});
    RectOf(hour->sceneObject()).SetAnchoredPosition({0, -3});
    // The turn is about the pivot set above, so the hand swings around its lower end. 120 degrees
    // clockwise is four hours of 30 degrees, and with the minute hand upright the clock reads
    // four.
    hour->transform().SetLocalEulerAngles({0, 0, -120});
    // Added last to cover the joint where the hands cross.
    Picture(clock->transform(), "Hub", kMiddle, {0, 0}, {22, 22}, "dot", L::Retry);
    return clock;
}

// The gear in the top-left corner that opens the settings pop-up.
void SettingsButton(engine::Transform& safe) {
    // The inset holds positive distances from the corner; y is negated because the button lies
    // below the top edge.
    const glm::vec2 inset = L::SettingsButtonInset;
    engine::SceneObject* button =
        Place(safe, "SettingsButton", {0, 1}, {inset.x, -inset.y}, glm::vec2(L::SettingsButtonSize));
    auto* face = button->AddComponent<engine::ui::Image>();
    face->SetSprite("disc");
    face->SetColor(L::Bar);
    Caption(button->transform(), "\u2699", 40, engine::colors::White);
    button->AddComponent<orvo::AnimatedButton>();
    Clicks(*button);
    // The panel must exist before the button's listener is attached, because the listener is bound
    // to it. Both sit on one object.
    auto* panel = button->AddComponent<orvo::SettingsPanel>();
    button->AddComponent<engine::ui::Button>()->onClick.AddListener(panel, &orvo::SettingsPanel::_OpenSettingsPopUp);
}

}  // namespace

// No white among the colours: white is the cards', and a piece of confetti should not pass for one.
engine::ParticleEffectSettings ScreenTemplates::Confetti() {
    engine::ParticleEffectSettings settings;
    settings.duration = 2;
    settings.loop = true;
    // Enabling the object is what starts the effect, so GameWon keeps the confetti inactive until
    // it is wanted.
    settings.playOnEnable = true;
    engine::ParticleEmission& e = settings.emission;
    e.burstCount = 70;
    e.rateOverTime = 22;
    e.startLifetime = 3.4f;
    e.startSpeed = 230;
    e.startSize = 15;
    e.shapeRadius = 150;
    // Room for everything alive at once: 22 a second for 3.4 seconds is about 75 pieces, and two
    // bursts of 70 bring that to 215, still under the limit.
    e.maxParticles = 260;
    // A piece thrown straight up at 230 slows to a stop after about 0.9 seconds, some 100 units
    // higher, and then falls.
    e.gravity = {0, -260, 0};
    e.spinSpeed = 360;
    e.aspect = 1.8f;
    e.colors = {{0.96f, 0.33f, 0.36f, 1}, {1.0f, 0.78f, 0.2f, 1},   {0.3f, 0.72f, 0.96f, 1},
                {0.42f, 0.82f, 0.4f, 1},  {0.78f, 0.46f, 0.95f, 1}, {1.0f, 0.6f, 0.76f, 1}};
    return settings;
}

// The lambda builds the window's tree under the root it is given. The other windows follow the
// same order: canvas and window component first, then the safe area, then the parts inside it.
engine::Template ScreenTemplates::MainMenu() {
    return engine::Template::Make<orvo::MainMenuWindow,
                                  engine::ui::RectTransform>("MainMenuWindow", [](engine::SceneObject& root) {
        WindowRoot<orvo::MainMenuWindow>(root);
        engine::SceneObject* safe = SafeArea(root.transform());
        engine::ui::Image* card = Picture(safe->transform(), "Card", kMiddle, {0, 110}, {420, 200}, "panel", L::Card);
        Line(card->transform(), "Title", "House", 30, 90, 80, L::Title);
        Line(card->transform(), "Subtitle", "Build it room by room", 128, 44, 30, L::Ink);
        ResultButton(safe->transform(), "PlayButton", "Play", L::Go)->sceneObject().AddComponent<orvo::PlayButton>();
    });
}

engine::Template ScreenTemplates::GamePlay() {
    return engine::Template::Make<orvo::GamePlayWindow, engine::ui::RectTransform>(
        "GamePlayWindow", [](engine::SceneObject& root) {
            WindowRoot<orvo::GamePlayWindow>(root);
            engine::SceneObject* safe = SafeArea(root.transform());
            // This level and the next at the two ends of a track.
            engine::ui::Image* bar = Picture(safe->transform(), "LevelPanel", kTop, {0, -L::LevelPanelTop},
                                             L::LevelPanelSize, "pill", L::Bar);
            // Leaves a margin of 6 above and below each disc. The same 6 is used at the bar's
            // ends, so a disc's centre lies half the bar's height from the end, in line with the
            // pill's rounding.
            const float disc = L::LevelPanelSize.y - 12;
            // The track is shorter than the bar by one disc at each end, so it reaches 6 units
            // under each disc. It is added before them so that they draw over it.
            Picture(bar->transform(), "Track", kMiddle, {0, 0}, {L::LevelPanelSize.x - 2 * disc, 8}, "pill",
                    {1, 1, 1, 0.35f});
            engine::ui::Image* here = Picture(bar->transform(), "Level", {0, 0.5f}, {disc / 2 + 6, 0}, {disc, disc},
                                              "disc", engine::colors::White);
            // Mirrors the current level's disc: anchored to the right edge, so its offset is
            // negative.
            engine::ui::Image* next = Picture(bar->transform(), "NextLevel", {1, 0.5f}, {-disc / 2 - 6, 0},
                                              {disc, disc}, "disc", {1, 1, 1, 0.3f});
            auto* panel = bar->sceneObject().AddComponent<orvo::LevelPanel>();
            // Both captions start empty; the level panel holds them so that it can write the
            // numbers.
            panel->levelText = Caption(here->transform(), "", 28, L::Ink);
            panel->levelNextText = Caption(next->transform(), "", 28, engine::colors::White);
            // Restart in the top-right corner.
            const glm::vec2 inset = L::RestartButtonInset;
            engine::SceneObject* restart = Place(safe->transform(), "RestartButton", {1, 1}, {-inset.x, -inset.y},
                                                 glm::vec2(L::RestartButtonSize));
            auto* face = restart->AddComponent<engine::ui::Image>();
            face->SetSprite("disc");
            face->SetColor(L::Bar);
            Caption(restart->transform(), "\u21bb", 40, engine::colors::White);
            restart->AddComponent<orvo::AnimatedButton>();
            Clicks(*restart);
            // No click listener is attached in this layout, unlike on the settings button;
            // RestartButton shares the object with the button.
            restart->AddComponent<engine::ui::Button>();
            restart->AddComponent<orvo::RestartButton>();
            SettingsButton(safe->transform());
        });
}

engine::Template ScreenTemplates::GameWon() {
    return engine::Template::Make<orvo::GameWonWindow, engine::ui::RectTransform>(
        "GameWonWindow", [](engine::SceneObject& root) {
            auto* window = WindowRoot<orvo::GameWonWindow>(root);
            // The vignette hangs from the root rather than the safe area, so it reaches the
            // screen's edges and lies outside the canvas group below.
            window->_bgImage = Vignette(root.transform());
            engine::SceneObject* safe = SafeArea(root.transform());
            // Alpha set on this group affects the confetti, the card and the button together,
            // while the vignette keeps its own.
            window->_safeAreaCanvasGroup = safe->AddComponent<engine::ui::CanvasGroup>();
            // Behind the card and the button: it falls past them without hiding their words.
            engine::SceneObject* confetti = Place(safe->transform(), "Confetti", kTop, {0, -L::ConfettiTop}, {0, 0});
            confetti->AddComponent<engine::ParticleEffect>(Confetti());
            confetti->AddComponent<engine::ui::ParticleGraphic>();
            // Must be off in the template, because the effect plays as soon as it is enabled.
            confetti->SetActive(false);
            window->_confettiParent = &confetti->transform();
            window->_youWonImage =
                &ResultCard(safe->transform(), "Well done!", {0.24f, 0.56f, 0.27f, 1}, "Level {0} complete", -1)
                     ->transform();
            window->_NextButtonImage = ResultButton(safe->transform(), "NextButton", "Next", L::Go);
        });
}

engine::Template ScreenTemplates::GameFailed() {
    return engine::Template::Make<orvo::GameFailedWindow, engine::ui::RectTransform>(
        "GameFailedWindow", [](engine::SceneObject& root) {
            auto* window = WindowRoot<orvo::GameFailedWindow>(root);
            window->_bgImage = Vignette(root.transform());
            engine::SceneObject* safe = SafeArea(root.transform());
            window->_safeAreaCanvasGroup = safe->AddComponent<engine::ui::CanvasGroup>();
            ResultCard(safe->transform(), "Time's up!", {0.8f, 0.33f, 0.2f, 1}, "Level {0}", 0);
            // The window receives the whole clock through this field, so moving or scaling that
            // transform carries the face, rim, hands and hub along.
            window->outOfSpaceImage = &Clock(safe->transform())->transform();
            window->_RetryButtonImage = ResultButton(safe->transform(), "RetryButton", "Retry", L::Retry);
            // Last, over the whole window: an invisible area that catches every touch while a
            // retry loads.
            engine::SceneObject* blocker = FullScreen("Blocker", root.transform());
            blocker->AddComponent<engine::ui::NonDrawingGraphic>();
            // Starts inactive; otherwise it would cover the Retry button from the moment the
            // window appears.
            blocker->SetActive(false);
            window->blocker = blocker;
        });
}

engine::Template ScreenTemplates::Toast() {
    return engine::Template::Make<orvo::ToastMessageWindow,
                                  engine::ui::RectTransform>("ToastMessageWindow", [](engine::SceneObject& root) {
        // The one window here that passes its own sorting order, so a toast shows above whichever
        // state window is open.
        auto* window = WindowRoot<orvo::ToastMessageWindow>(root, kToastOrder);
        engine::SceneObject* safe = SafeArea(root.transform());
        // The message's place; the panel inside it rises to it.
        engine::SceneObject* place = Place(safe->transform(), "Message", kBottom, {0, L::ToastBottom}, L::ToastSize);
        engine::ui::Image* panel =
            Picture(place->transform(), "Panel", kMiddle, {0, 0}, L::ToastSize, "pill", L::ToastPanel);
        auto* group = panel->sceneObject().AddComponent<engine::ui::CanvasGroup>();
        // The panel is invisible until its group's alpha is raised, so a new toast window shows no
        // empty pill.
        group->SetAlpha(0);
        window->textCanvasGroup = group;
        // The panel has the same size as its place and is centred in it, so an anchored position
        // of zero is where it rests and a negative y puts it lower.
        window->textPanelRectTransform = panel->rectTransform();
        window->toastText = Caption(panel->transform(), "", 28, engine::colors::White);
    });
}

std::vector<engine::Template> ScreenTemplates::Windows() {
    // A new window's template has to be added to this list as well as declared, or it is not among
    // those handed out. Each call builds the templates anew.
    return {MainMenu(), GamePlay(), GameWon(), GameFailed(), Toast()};
}

}  // namespace house
