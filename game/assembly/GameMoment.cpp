// Recognising the moments of play from the scene.
#include "game/assembly/GameMoment.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Find.h"
#include "engine/ui/Button.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GamePlayingState.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/tutorial/SlideHandTutorial.h"
#include "framework/tutorial/TapHandTutorial.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/ui/GameOpenLoading.h"
#include "framework/ui/GamePlayWindow.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/ui/LevelPanel.h"
#include "framework/ui/ToastMessageWindow.h"
#include "framework/windows/WindowSystem.h"
#include "game/assembly/LevelScene.h"
#include "game/house/Room.h"
#include "game/house/RoomGridHandler.h"
#include "game/house/RoomManager.h"
#include "game/house/RoomSlider.h"
#include "game/presentation/Timer.h"

namespace house {
namespace {

// Answers, from the live scene, whether a given moment of play is on right now. IsHappening sends
// each moment to its own check, and the checks look up systems, windows, rooms and tutorials
// afresh on each call, so nothing is remembered between calls and an answer holds only for the
// frame it was asked in. A missing system, tray or result window reads as not happening. Several
// checks want an animation settled or inside a narrow band, so a caller waiting for a moment has
// to ask frame by frame. The table below turns moments into names and back.
constexpr std::array<std::pair<GameMoment, std::string_view>, 10> kNames{{
    {GameMoment::Loading, "loading"},
    {GameMoment::TrayShown, "tray"},
    {GameMoment::Playing, "playing"},
    {GameMoment::RoomHeld, "held"},
    {GameMoment::Toast, "toast"},
    {GameMoment::LevelWon, "won"},
    {GameMoment::LevelFailed, "failed"},
    {GameMoment::SlideHand, "slide"},
    {GameMoment::TapHand, "tap"},
    {GameMoment::Counting, "counting"},
}};

// At rest needs an enabled collider and neither tween running; a room without a collider never
// counts as resting, which holds TrayShown back.
bool AtRest(const Room& room) {
    const engine::BoxCollider* pick = room.Collider();
    return pick && pick->enabled() && !room.RotateTween().IsActive() && !room.MovementTween().IsActive();
}

bool AnyWindowMoving(orvo::WindowSystem& windows) {
    for (const orvo::IWindow* window : windows.Windows())
        if (window && (window->IsAppearing() || window->IsDisappearing())) return true;
    return false;
}

// The manager is reached through the tray and handed out only once its room list is made, so
// callers never judge a half-built list.
const RoomManager* MadeRooms() {
    const RoomSlider* tray = engine::FindObjectOfType<RoomSlider>();
    const RoomManager* manager = tray ? tray->RoomManager() : nullptr;
    return manager && manager->IsRoomListMade() ? manager : nullptr;
}

// The range of the gray-to-colour blend over the room's renderers (1 gray, 0 in colour); a room
// without blending renderers reads as in colour.
std::pair<float, float> GrayRange(const Room& room) {
    // The bounds start crossed so that the first blend value sets both. Values 0.2 and 0.7 give
    // the range 0.2 to 0.7, which is neither fully gray nor in colour.
    float least = 1, most = 0;
    bool any = false;
    for (const auto& ref : room.RendererList()) {
        const engine::MeshRenderer* renderer = ref.Get();
        if (!renderer || !renderer->material().HasFloat(Room::TransitionParameter)) continue;
        const float t = renderer->material().GetFloat(Room::TransitionParameter);
        least = std::min(least, t);
        most = std::max(most, t);
        any = true;
    }
    // Without the flag, a room with no blending renderer would return the crossed start values 1
    // and 0 and pass as fully gray and in colour at once.
    return any ? std::pair{least, most} : std::pair{0.0f, 0.0f};
}

// Judged by the least gray renderer: with one still at 0.5 the room is not fully gray, however
// gray the others are.
bool FullyGray(const Room& room) { return GrayRange(room).first >= 0.99f; }
// Judged by the grayest renderer and with no tolerance: a blend still at 0.001 is not yet in
// colour.
bool InColour(const Room& room) { return GrayRange(room).second <= 0; }

bool TrayShown() {
    auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
    auto* windows = orvo::Orvo::GetSystem<orvo::WindowSystem>();
    if (!game || !windows || AnyWindowMoving(*windows)) return false;
    // The opening loader stays over the first level until its finish has played; a slow start
    // makes the level ready underneath it.
    if (engine::FindObjectOfType<orvo::GameOpenLoading>()) return false;
    const orvo::BaseGameState* state = game->CurrentGameState();
    // With no current state both casts give null, so that case is turned away here too.
    if (!dynamic_cast<const orvo::GameReadyState*>(state) && !dynamic_cast<const orvo::GamePlayingState*>(state))
        return false;
    const RoomManager* manager = MadeRooms();
    const RoomSlider* tray = engine::FindObjectOfType<RoomSlider>();
    if (!manager || !tray || manager->RoomList().empty()) return false;
    // Every room waits in its slot in colour: none lifted, placed, turning or gliding back.
    for (const auto& ref : manager->RoomList()) {
        const Room* room = ref.Get();
        if (!room) continue;
        if (!tray->Contains(room) || room->IsOnGrid() || !AtRest(*room) || !InColour(*room)) return false;
        // The parent is checked before the position, because the next line compares local
        // positions and those only mean the slot while the room hangs under the tray.
        if (room->transform().parent() != &tray->transform()) return false;
        if (glm::distance(room->transform().localPosition(), room->InitialLocalPosition()) > 1e-3f) return false;
    }
    return true;
}

bool RoomHeld() {
    const RoomManager* manager = MadeRooms();
    const RoomSlider* tray = engine::FindObjectOfType<RoomSlider>();
    if (!manager || !tray) return false;
    for (const auto& ref : manager->RoomList()) {
        const Room* room = ref.Get();
        // A held room stays on the tray's list until it is dropped; being gray and snapped over
        // free board cells is what tells it from the rooms waiting there.
        if (!room || room->IsOnGrid() || room->Completed()) continue;
        if (!FullyGray(*room)) continue;
        // Snapped: its footprint fits the free cells under it and it hovers right over them.
        house::RoomGridHandler* footprint = room->RoomGridHandler();
        if (!footprint || !footprint->IsPlacedOnGrids()) continue;
        const glm::vec3 snap = footprint->GetPlacedOnGridsPosition() + glm::vec3(0, LevelTuning::SnapHover, 0);
        // The small tolerance leaves out a room still on its way to the snap point.
        if (glm::distance(room->transform().position(), snap) < 0.01f) return true;
    }
    return false;
}

// The button is passed as a pointer to member, so one check serves both result windows and the
// window type is deduced from it. A window that is not visible yields no button, hence false.
template <class TWindow, class TButton>
bool ResultOffered(TButton TWindow::*button) {
    auto* windows = orvo::Orvo::GetSystem<orvo::WindowSystem>();
    const TWindow* window = windows ? windows->Get<TWindow>() : nullptr;
    const engine::ui::Button* pressable = window && window->IsVisible() ? (window->*button).Get() : nullptr;
    return pressable && pressable->IsInteractable();
}

bool Loading() {
    const orvo::GameOpenLoading* loader = engine::FindObjectOfType<orvo::GameOpenLoading>();
    // Ends at 100 percent even if the loader is still in the scene; TrayShown waits for the loader
    // itself to go.
    return loader && loader->currentPercentage < 100;
}

bool Playing() {
    auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
    auto* windows = orvo::Orvo::GetSystem<orvo::WindowSystem>();
    const orvo::GamePlayWindow* window = windows ? windows->Get<orvo::GamePlayWindow>() : nullptr;
    if (!game || !game->IsGamePlaying() || !window || !window->IsVisible()) return false;
    const orvo::LevelPanel* panel = window->GetComponentInChildren<orvo::LevelPanel>();
    return panel && panel->levelText && !panel->levelText->text().empty();
}

bool ToastShown() {
    auto* windows = orvo::Orvo::GetSystem<orvo::WindowSystem>();
    const orvo::ToastMessageWindow* toast = windows ? windows->Get<orvo::ToastMessageWindow>() : nullptr;
    if (!toast || !toast->IsVisible() || !toast->textCanvasGroup || !toast->textPanelRectTransform) return false;
    return toast->textCanvasGroup->alpha() >= 0.999f && toast->textPanelRectTransform->anchoredPosition().y > -60;
}

// Disappearing is asked separately because, in the IWindow contract, a window stays visible until
// its hide has finished. The group's and the image's alpha must both be full, since either one can
// fade the hand.
bool HandShown(const orvo::BaseHandTutorial& tutorial) {
    const engine::ui::Image* hand = tutorial.handImage.Get();
    return tutorial.IsVisible() && !tutorial.IsDisappearing() && tutorial.CanvasGroup() &&
           tutorial.CanvasGroup()->alpha() >= 0.999f && hand && hand->color().a >= 0.999f;
}

bool SlideHandPartWay() {
    const auto* slide = engine::FindObjectOfType<orvo::SlideHandTutorial>();
    const engine::ui::RectTransform* panel = slide ? slide->handPanel.Get() : nullptr;
    if (!panel || !HandShown(*slide)) return false;
    const glm::vec2 start(slide->SlideStart()), end(slide->SlideEnd());
    const float way = glm::distance(start, end);
    // Keeps a slide of almost no length from dividing by zero below.
    if (way < 1) return false;
    // The share of the way covered, from 0 to 1. With a start at x 100 and an end at x 300, a
    // panel at x 200 gives 0.5 and counts, while one at x 150 gives 0.25 and does not.
    const float gone = glm::distance(glm::vec2(panel->position()), start) / way;
    return gone > 0.4f && gone < 0.6f;
}

bool TapHandPressing() {
    const auto* tap = engine::FindObjectOfType<orvo::TapHandTutorial>();
    const engine::ui::RectTransform* hand = tap ? tap->handRectTransform.Get() : nullptr;
    const engine::ui::RectTransform* ring = tap ? tap->tapRectTransform.Get() : nullptr;
    if (!hand || !ring || !HandShown(*tap)) return false;
    // Letting go: the ring has grown half way under the fingertip.
    return ring->localScale().x > 0.45f && ring->localScale().x < 0.7f;
}

bool TimerCounting() {
    const Timer* timer = engine::FindObjectOfType<Timer>();
    // Needs more than two seconds gone and some time left. With Seconds() at 60, a reading of 57.5
    // counts, but 58 and 0 do not.
    return timer && timer->enabled() && timer->CurrentSeconds() < static_cast<float>(timer->Seconds()) - 2 &&
           timer->CurrentSeconds() > 0;
}

}  // namespace

std::string_view GameMomentName(GameMoment moment) {
    for (const auto& [m, name] : kNames)
        if (m == moment) return name;
    // Reached for a value outside the table; the question mark does not parse back into a moment.
    return "?";
}

// The match is exact, including case: "tray" is found, "Tray" gives nothing.
std::optional<GameMoment> ParseGameMoment(std::string_view name) {
    for (const auto& [m, n] : kNames)
        if (n == name) return m;
    return std::nullopt;
}

// Written out by hand, not built from the table, so a new name has to be added in both places.
std::string_view GameMomentNames() { return "loading, tray, playing, held, toast, won, failed, slide, tap, counting"; }

bool IsHappening(GameMoment moment) {
    switch (moment) {
        case GameMoment::Loading:
            return Loading();
        case GameMoment::Playing:
            return Playing();
        case GameMoment::Toast:
            return ToastShown();
        case GameMoment::TrayShown:
            return TrayShown();
        case GameMoment::RoomHeld:
            return RoomHeld();
        // The braces give the local variable its own scope; without them the later case labels
        // would jump past its initialisation and not compile.
        case GameMoment::LevelWon: {
            auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
            return game && game->IsGameWon() && ResultOffered(&orvo::GameWonWindow::_NextButtonImage);
        }
        case GameMoment::LevelFailed: {
            auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
            return game && game->IsGameFailed() && ResultOffered(&orvo::GameFailedWindow::_RetryButtonImage);
        }
        case GameMoment::SlideHand:
            return SlideHandPartWay();
        case GameMoment::TapHand:
            return TapHandPressing();
        case GameMoment::Counting:
            return TimerCounting();
    }
    return false;
}

}  // namespace house
