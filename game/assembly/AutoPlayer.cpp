// The bot's moves: scrolls, taps, drags and the next button, each checked against what the game
// shows before the next one.
#include "game/assembly/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CameraSystem.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/input/InputSystem.h"
#include "framework/levels/LevelSystem.h"
#include "framework/publishing/ReviewCard.h"
#include "framework/tutorial/BaseHandTutorial.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/ui/GameOpenLoading.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/windows/WindowSystem.h"
#include "game/assembly/LevelScene.h"
#include "game/content/LevelPuzzle.h"
#include "game/house/Layers.h"
#include "game/house/RoomManager.h"

namespace house {
namespace {

// Plays levels through a scripted finger and checks the game's state after each move. Play waits
// for a fresh tray, has PlayLevel solve the level and place its rooms one by one (scroll, turn,
// drag), then presses the next button. Frames pass only through _step, called by WaitUntil,
// RunScript and the drag, so every wait is a loop of frames. Failures travel up as optional
// strings: none means success, and the first one ends the run. _tray must hold the current tray
// before a level is played, since the rest checks and the room list are read from it.
constexpr int kFinger = 0;
// A room counts as in view when its pivot is this far inside the screen's sides, as a fraction of
// the screen's shorter side (the tray keeps its first slot 0.14 of it in).
constexpr float kViewMargin = 0.12f;
// How close a held room must come to its snap position before the finger lets go.
constexpr float kSettled = 0.01f;

// The game's systems as the game made them: the bot only looks, it never brings one up itself.
template <class T>
T* Live() {
    return engine::FindObjectOfType<T>();
}

// Idle means the room can be picked and is neither turning nor moving. A room without a collider,
// or with it switched off, is never idle, so TrayAtRest keeps waiting on it.
bool IsIdle(const Room& room) {
    const engine::BoxCollider* pick = room.Collider();
    return pick && pick->enabled() && !room.RotateTween().IsActive() && !room.MovementTween().IsActive();
}

// Gives "(1, 2) (1, 3)" for two cells: the space goes in only once there is text before it. No
// cells give an empty text.
std::string CellsText(const std::vector<CellPos>& cells) {
    std::string text;
    for (CellPos cell : cells) text += fmt::format("{}({}, {})", text.empty() ? "" : " ", cell.x, cell.y);
    return text;
}

}  // namespace

// stepFrame has to move the engine's unscaled time on and let the finger source work through its
// script. Without the first WaitUntil has no time limit, and without the second RunScript does not
// end.
AutoPlayer::AutoPlayer(std::shared_ptr<const GameContent> content,
                       std::shared_ptr<engine::ScriptedFingerSource> fingers, std::function<void()> stepFrame,
                       Settings settings)
    : _content(std::move(content)), _fingers(std::move(fingers)), _step(std::move(stepFrame)), _settings(settings) {}

// ---- waiting ----

bool AutoPlayer::WaitUntil(const std::function<bool()>& condition, double seconds) {
    // Unscaled time, so the limit still runs out while game time is slowed or stopped.
    const double end = engine::Time::unscaledTime() + seconds;
    // The condition is tested before the clock: one that already holds costs no frame, a limit of
    // 0 still gets one test, and a condition met during the last frame counts as met.
    while (!condition()) {
        if (engine::Time::unscaledTime() >= end) return false;
        _step();
    }
    return true;
}

// Steps frames until the finger source is idle, with no time limit. Callers give the finger a
// gesture and then run this, so what they read next is the game after the gesture.
void AutoPlayer::RunScript() {
    while (!_fingers->Idle()) _step();
}

void AutoPlayer::LookAtLevel() {
    // The tutorial look comes first and has its own setting, so it happens even when lookSeconds
    // is 0.
    LookAtTutorial();
    if (_settings.lookSeconds <= 0) return;
    const double end = engine::Time::unscaledTime() + _settings.lookSeconds;
    auto* windows = orvo::Orvo::GetSystem<orvo::WindowSystem>();
    // At most the level-load limit: a window that never settles does not hold the bot forever.
    WaitUntil(
        [&] {
            // The look time is a minimum, after which moving windows may prolong it. With
            // lookSeconds 2 and levelLoadSeconds 30 the wait lasts at least 2 s and gives up at 32
            // s; either way the level is then played.
            if (engine::Time::unscaledTime() < end) return false;
            if (windows)
                for (const orvo::IWindow* window : windows->Windows())
                    if (window && (window->IsAppearing() || window->IsDisappearing())) return false;
            return true;
        },
        _settings.lookSeconds + _settings.levelLoadSeconds);
}

void AutoPlayer::LookAtTutorial() {
    if (_settings.tutorialLookSeconds <= 0) return;
    const auto tutorials = engine::FindObjectsOfType<orvo::BaseHandTutorial>();
    const bool showing = std::any_of(tutorials.begin(), tutorials.end(), [](const orvo::BaseHandTutorial* tutorial) {
        return tutorial->IsVisible() || tutorial->IsAppearing();
    });
    if (!showing) return;
    const double end = engine::Time::unscaledTime() + _settings.tutorialLookSeconds;
    // The limit is a second longer than the condition needs, so the wait ends by its condition
    // rather than by timing out.
    WaitUntil([&] { return engine::Time::unscaledTime() >= end; }, _settings.tutorialLookSeconds + 1);
}

// Room raycasts do not see the user interface, so moves on the tray ask this separately before
// they touch a point.
bool AutoPlayer::WaitUntilUncovered(glm::vec2 screenPoint, double seconds) {
    return WaitUntil([&] { return !engine::ui::EventSystem::IsPointerOverUI(screenPoint); }, seconds);
}

// The tray of a level that can be played now, or none while anything still stands in the way. Play
// polls it each frame, so none only means "not yet".
RoomSlider* AutoPlayer::PlayableTray() const {
    auto* input = Live<orvo::InputSystem>();
    auto* game = Live<orvo::GameStateSystem>();
    if (!input || !input->IsEnabled() || !game) return nullptr;
    // The cast also fails when there is no current state, which counts as not ready.
    if (!dynamic_cast<orvo::GameReadyState*>(game->CurrentGameState())) return nullptr;
    // While the game opens, its loader covers the first level.
    if (engine::FindObjectOfType<orvo::GameOpenLoading>()) return nullptr;
    RoomSlider* tray = engine::FindObjectOfType<RoomSlider>();
    // The tray of the level just played goes with its scene; a new level brings a new one.
    if (!tray || tray == _tray.Get()) return nullptr;
    const RoomManager* manager = tray->RoomManager();
    // PlayLevel indexes the manager's room list, so a tray whose list is still being made is held
    // back.
    return manager && manager->IsRoomListMade() ? tray : nullptr;
}

// True when every listed room that still exists is idle, so an empty list is at rest. A tray that
// is gone is not, which makes the waits on it time out with a message instead of going on.
bool AutoPlayer::TrayAtRest() const {
    const RoomSlider* tray = _tray.Get();
    if (!tray) return false;
    for (const auto& ref : tray->RoomList())
        if (const Room* room = ref.Get(); room && !IsIdle(*room)) return false;
    return true;
}

// ---- looking ----

engine::Camera* AutoPlayer::MainCamera() {
    auto* cameras = Live<orvo::CameraSystem>();
    return cameras ? cameras->MainCamera() : nullptr;
}

glm::vec2 AutoPlayer::ScreenPoint(glm::vec3 world) { return glm::vec2(MainCamera()->WorldToScreenPoint(world)); }

std::optional<glm::vec3> AutoPlayer::GroundPoint(glm::vec2 screenPoint) {
    const engine::Ray ray = MainCamera()->ScreenPointToRay(screenPoint);
    float enter = 0;
    // A ray that does not meet the plane has no ground point; PlanDrag then gives no path and Drag
    // reports it.
    if (!engine::Plane().Raycast(ray, enter)) return std::nullopt;
    return ray.GetPoint(enter);
}

// Whether the first room hit from this point is this very room. The mask leaves other layers out,
// so another room in front makes it false, but scenery on other layers does not.
bool AutoPlayer::IsRoomUnder(glm::vec2 screenPoint, const Room& room) const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(MainCamera()->ScreenPointToRay(screenPoint), hit, engine::Physics::Infinity,
                                  Layers::RoomMask))
        return false;
    const engine::BoxCollider* collider = hit.collider.Get();
    // Only the collider's own object is searched for a Room, and the address is compared, so a
    // second room of the same kind does not pass.
    return collider && collider->sceneObject().GetComponent<Room>() == &room;
}

// ---- playing ----

int AutoPlayer::LevelsToEnd() {
    auto* levels = Live<orvo::LevelSystem>();
    if (!levels || !levels->AllLevels()) return 0;
    const int count = static_cast<int>(levels->AllLevels()->Levels.size());
    // The current level counts too: with 10 levels and index 7 this gives 3, for 7, 8 and 9. An
    // index past the end is clamped and gives 0, which Play raises to 1.
    return std::max(0, count - std::clamp(levels->CurrentLevelNumber(), 0, count));
}

// Plays the given number of levels, or up to the end of the list for 0 or less, reporting a line
// for each outcome. The run stops at its first failure, so failed is at most 1.
AutoplayResult AutoPlayer::Play(int levels, const std::function<void(const std::string&)>& report) {
    AutoplayResult result;
    // For 0 or less the first half of the condition lets the first pass in; that pass sets levels
    // to at least 1, and from then on the second half counts.
    for (int n = 0; levels <= 0 || n < levels; ++n) {
        RoomSlider* tray = nullptr;
        if (!WaitUntil([&] { return (tray = PlayableTray()) != nullptr; }, _settings.levelLoadSeconds)) {
            report(
                fmt::format("level: failed: no playable level was loaded within {:.0f} s", _settings.levelLoadSeconds));
            ++result.failed;
            break;
        }
        // Set before anything else is done: TrayAtRest reads it, and PlayableTray refuses this
        // tray from now on, so the next wait can only end with a newly made one.
        _tray = tray;
        LookAtLevel();
        auto* levelSystem = Live<orvo::LevelSystem>();
        if (!levelSystem) {
            report("level: failed: the game has no level system");
            ++result.failed;
            break;
        }
        // Asked once the first level stands, when the level system has settled its index.
        if (levels <= 0) levels = std::max(1, LevelsToEnd());
        // The index, counted from 0, picks the level in the content; the number in the next line
        // is used only in reports. Both are kept for the whole pass, so the reports name the level
        // that was started.
        const int index = levelSystem->CurrentLevelNumber();
        const int shown = levelSystem->HighestLevelNumber();
        const bool known = index >= 0 && index < static_cast<int>(_content->levels.size());
        const std::string id = known ? _content->levels[static_cast<size_t>(index)].id : "?";

        double seconds = 0;
        std::optional<std::string> failure;
        if (!known)
            failure = fmt::format("index {} is not in the content's level list", index);
        else if (!levelSystem->CurrentLevel() || levelSystem->CurrentLevel()->ID() != id)
            failure = fmt::format("the game loaded '{}' at index {}",
                                  levelSystem->CurrentLevel() ? levelSystem->CurrentLevel()->ID() : "nothing", index);
        else if (const int limit = _content->levels[static_cast<size_t>(index)].seconds;
                 _settings.letTimeRunOut && limit > 0 && result.timedOut == 0) {
            // Reached only for a level with a time limit and only while timedOut is 0, so one
            // level in a run is lost on purpose. A limit of 0 goes straight to normal play.
            failure = LetTimeRunOut(limit);
            if (!failure) {
                report(fmt::format("level {} (id {}): lost on purpose: the {} s ran out; retrying", shown, id, limit));
                // Counted apart from won and failed: the same pass still has to win the level on
                // the retry.
                ++result.timedOut;
                // The same level again, as the retry button loads it: a new tray, then a normal win.
                RoomSlider* again = nullptr;
                if (!WaitUntil([&] { return (again = PlayableTray()) != nullptr; }, _settings.levelLoadSeconds))
                    failure = "the retry loaded no playable level";
                else {
                    // The retry brings a new tray; with the old one kept, the rest checks and
                    // PlayLevel would look at the lost attempt.
                    _tray = again;
                    if (levelSystem->CurrentLevelNumber() != index)
                        failure = fmt::format("the retry loaded index {} instead of {}",
                                              levelSystem->CurrentLevelNumber(), index);
                    else
                        failure = PlayLevel(index, seconds);
                }
            }
        } else
            failure = PlayLevel(index, seconds);
        if (failure) {
            report(fmt::format("level {} (id {}): failed: {}", shown, id, *failure));
            ++result.failed;
            break;
        }
        // The time is PlayLevel's own, so it leaves out the look at the level and an attempt lost
        // on purpose.
        report(fmt::format("level {} (id {}): won in {:.1f} s", shown, id, seconds));
        ++result.won;
        // After the last level the next button is not pressed, so the game is left where the win
        // put it.
        if (n + 1 >= levels) break;
        if (auto pressFailure = PressNext()) {
            // The level just won has been reported already, so this failure goes to the one the
            // button should have opened.
            report(fmt::format("level {}: failed: {}", shown + 1, *pressFailure));
            ++result.failed;
            break;
        }
    }
    return result;
}

// Solves the level from the content and carries the solution out step by step, then waits for the
// game itself to call it won. seconds is written only on a win; on failure it keeps the caller's
// value.
std::optional<std::string> AutoPlayer::PlayLevel(int index, double& seconds) {
    std::optional<LevelPuzzle> puzzle;
    try {
        // The constructor may throw on content it cannot read; caught here, that becomes an
        // ordinary failure with its reason and does not end the program.
        puzzle.emplace(*_content, index);
    } catch (const std::exception& e) {
        return std::string("the level checker cannot read it: ") + e.what();
    }
    const SolveResult solution = LevelSolver(*puzzle).Solve();
    if (!solution.solved) return "the level checker found no solution: " + solution.reason;

    const RoomManager* manager = _tray->RoomManager();
    const auto& rooms = manager->RoomList();
    // The puzzle's tray and the scene's room list are matched by position below, so differing
    // lengths would pair steps with the wrong rooms or run past the end.
    if (rooms.size() != puzzle->Tray().size())
        return fmt::format("the tray holds {} rooms where the level has {}", rooms.size(), puzzle->Tray().size());

    auto* game = Live<orvo::GameStateSystem>();
    if (!game) return "the game has no game-state system";
    // Game time, unlike the unscaled time of the waits: a slowed or paused game adds less to the
    // reported seconds.
    const double start = engine::Time::time();
    for (const SolutionStep& step : solution.steps) {
        const auto& tray = puzzle->Tray();
        // trayIndex is looked up, not used as a position. Were the tray's indices 0, 2 and 5, a
        // step for 5 would find position 2 and take rooms[2]. This needs the manager's list to
        // keep its order while rooms leave the tray.
        const auto slot =
            std::find_if(tray.begin(), tray.end(), [&](const TrayRoom& t) { return t.trayIndex == step.trayIndex; });
        Room* room = slot == tray.end() ? nullptr : rooms[static_cast<size_t>(slot - tray.begin())].Get();
        if (!room) return fmt::format("room {} ('{}') is not in the scene", step.trayIndex, step.room);
        if (auto failure = PlaceRoom(*room, step))
            return fmt::format("room {} ('{}'): {}", step.trayIndex, step.room, *failure);
        if (game->IsGameFailed()) return "the time ran out";
    }
    // Waits for either outcome, so a clock that runs out now is reported at once and not after the
    // full limit.
    if (!WaitUntil([&] { return game->IsGameWon() || game->IsGameFailed(); }, _settings.endSeconds))
        return fmt::format("every room stands correctly but the level was not won within {:.0f} s",
                           _settings.endSeconds);
    if (game->IsGameFailed()) return "the time ran out";
    seconds = engine::Time::time() - start;
    return std::nullopt;
}

// The order matters: the room must be on the screen to be tapped, and it is turned while still in
// the tray, before Drag measures where it lies.
std::optional<std::string> AutoPlayer::PlaceRoom(Room& room, const SolutionStep& step) {
    if (!WaitUntil([&] { return TrayAtRest(); }, _settings.roomSeconds)) return "the tray did not come to rest";
    if (auto failure = BringIntoView(room)) return failure;
    if (auto failure = Turn(room, step.placement.turns)) return failure;
    return Drag(room, step);
}

std::optional<std::string> AutoPlayer::BringIntoView(Room& room) {
    const float width = static_cast<float>(engine::Application::screenWidth());
    // On a 1080 by 1920 screen the margin is 0.12 × 1080 = 129.6, so a pivot from 129.6 to 950.4
    // across counts as in view.
    const float margin = kViewMargin * static_cast<float>(std::min(engine::Application::screenWidth(),
                                                                   engine::Application::screenHeight()));
    for (int attempt = 0; attempt < 10; ++attempt) {
        // Measured again on each attempt, because one swipe may be too short or the tray may not
        // follow it fully.
        const glm::vec2 at = ScreenPoint(room.transform().position());
        if (at.x >= margin && at.x <= width - margin) return std::nullopt;
        // A sideways swipe along the tray, at most most of a screen wide, towards the middle.
        const float shift = std::clamp(width / 2 - at.x, -0.7f * width, 0.7f * width);
        // The swipe is centred on the screen, so both ends stay inside it. At width 1080 a room at
        // 1500 asks for -960, clamped to -756: the finger goes from 918 to 162.
        const glm::vec2 from(width / 2 - shift / 2, at.y);
        const glm::vec2 to = from + glm::vec2(shift, 0);
        if (!WaitUntilUncovered(from, _settings.roomSeconds)) return "the user interface covers the tray";
        _fingers->Drag(kFinger, from, to, 15);
        RunScript();
        if (!WaitUntil([&] { return TrayAtRest(); }, _settings.roomSeconds)) return "the tray did not come to rest";
    }
    return "the tray could not be scrolled to it";
}

// Taps the room once for each quarter turn and checks each tap, so a lost one is found at once and
// not as a wrong landing later.
std::optional<std::string> AutoPlayer::Turn(Room& room, int turns) {
    for (int i = 0; i < turns; ++i) {
        if (!WaitUntil([&] { return TrayAtRest(); }, _settings.roomSeconds)) return "the tray did not come to rest";
        // The waits and taps may leave the room elsewhere on the screen, so its point is taken
        // anew for each tap.
        const glm::vec2 at = ScreenPoint(room.transform().position());
        if (!IsRoomUnder(at, room)) return "it is not under the finger in the tray";
        if (!WaitUntilUncovered(at, _settings.roomSeconds)) return "the user interface covers it";
        const float before = room.CurrentRotation().y;
        _fingers->Tap(kFinger, at, 1);
        RunScript();
        // Read right after the tap, before any wait for the turning tween, so CurrentRotation must
        // already hold the new angle. It must also not wrap: a tap at 270 is expected to give 360,
        // not 0.
        if (std::abs(room.CurrentRotation().y - (before + 90)) > 0.01f)
            return fmt::format("tap {} of {} did not turn it", i + 1, turns);
    }
    // The loop checks for rest only before a tap, so the last turn is waited out here; Drag would
    // otherwise measure a room still moving.
    if (!WaitUntil([&] { return TrayAtRest(); }, _settings.roomSeconds)) return "its turn did not end";
    return std::nullopt;
}

// Works out the finger's path from where the room lies now, so it must be called before the press.
// No path is given without a camera or a ground point under the room.
std::optional<DragPath> AutoPlayer::PlanDrag(const Room& room, const SolutionStep& step, float liftPixels) {
    if (!MainCamera()) return std::nullopt;
    DragPath path;
    path.start = ScreenPoint(room.transform().position());
    const std::optional<glm::vec3> ground = GroundPoint(path.start);
    if (!ground) return std::nullopt;
    // The input handler keeps a room lifted from the tray at the finger's ground point + this
    // offset; its guide must land on the snap position, so the finger aims that far short of it.
    const glm::vec3 offset = room.transform().position() - *ground + LevelTuning::TrayLiftOffset;
    // With an offset of (0, 1, 2) and a snap position of (4, 0, 6) the finger aims at (4, 0, 4).
    // Height is left out because the finger is followed on the ground, at 0.
    path.aim = glm::vec3(step.snapPosition.x - offset.x, 0, step.snapPosition.z - offset.z);
    path.target = ScreenPoint(path.aim);
    // Without a set lift, the finger goes 24 beyond the move limit, turned into pixels by the
    // gesture scale. For a limit of 16 and a scale of 0.5 that is 40 / 0.5 = 80 pixels.
    const float lift =
        liftPixels > 0 ? liftPixels : (LevelTuning::RoomMoveLimit + 24) / engine::Gestures::ScalingFactor();
    path.lifted = path.start + glm::vec2(0, lift);
    return path;
}

// Presses, lifts, carries and holds the room until it snaps, then lets go and checks the landing.
// The room must be at rest, turned and in view beforehand, as PlaceRoom sees to.
std::optional<std::string> AutoPlayer::Drag(Room& room, const SolutionStep& step) {
    const glm::vec2 start = ScreenPoint(room.transform().position());
    if (!IsRoomUnder(start, room)) return "it is not under the finger in the tray";
    if (!WaitUntilUncovered(start, _settings.roomSeconds)) return "the user interface covers it";
    const std::optional<DragPath> path = PlanDrag(room, step, _settings.liftPixels);
    if (!path) return "the camera does not see the ground under it";
    const glm::vec2 lifted = path->lifted;

    // Asks for a one-frame wait after each press or move and steps once, so the game gets a frame
    // at every finger position.
    auto frame = [&] {
        _fingers->Wait(1);
        _step();
    };
    _fingers->Press(kFinger, start);
    frame();
    _fingers->MoveTo(kFinger, lifted);  // up first: past the move limit before any sideways move
    frame();
    for (int i = 1; i <= _settings.dragFrames; ++i) {
        // Aimed again at every step, as a person aims at what they see: the screen may have turned.
        const glm::vec2 target = ScreenPoint(path->aim);
        // With 20 frames, step 5 is a quarter of the way and step 20 is exactly on the target.
        // Counting starts at 1 because the finger already had its frame at the lifted point.
        _fingers->MoveTo(kFinger,
                         glm::mix(lifted, target, static_cast<float>(i) / static_cast<float>(_settings.dragFrames)));
        frame();
    }
    // While held, a snapped room hovers above its place, so the goal is the snap position raised
    // by SnapHover.
    const glm::vec3 goal = step.snapPosition + glm::vec3(0, LevelTuning::SnapHover, 0);
    const bool settled =
        WaitUntil([&] { return glm::length(room.transform().position() - goal) < kSettled; }, _settings.roomSeconds);
    // Let go before settled is looked at, so a drag that failed does not leave the finger down.
    _fingers->Release(kFinger);
    RunScript();
    if (!settled) return fmt::format("it did not snap onto {} under the finger", CellsText(step.cells));

    const RoomSlider* tray = _tray.Get();
    // The drop has been judged once the room is completed, stands on the grid, or is back in the
    // tray and not placed. Waiting for all three outcomes tells a refused drop from one still
    // being worked out.
    const bool judged = WaitUntil(
        [&] { return room.Completed() || room.IsOnGrid() || (tray && tray->Contains(&room) && !room.placed); },
        _settings.roomSeconds);
    if (!judged) return "it was never judged after the drop";
    if (!room.Completed() && !room.IsOnGrid())
        return fmt::format("it went back to the tray instead of landing on {}", CellsText(step.cells));
    std::vector<CellPos> covered;
    for (const auto& grid : room.RoomGridHandler()->RoomGridList())
        if (const GridHandler* cell = grid ? grid->GridHandler() : nullptr) covered.push_back(cell->MatrixPosition());
    // The lists are compared in order, so the room's grid parts must come in the same order as the
    // solver's cells; the same cells in another order count as a wrong landing.
    if (covered != step.cells)
        return fmt::format("it landed on {} instead of {}", CellsText(covered), CellsText(step.cells));
    if (!room.Completed()) return fmt::format("it landed on {} but no door met a connected door", CellsText(covered));
    return std::nullopt;
}

// Waits for the won window, dismisses a rating card if one is up, then presses next. If the first
// wait times out the card is not looked for, and the last press waits again and reports the
// failure.
std::optional<std::string> AutoPlayer::PressNext() {
    auto* windows = Live<orvo::WindowSystem>();
    // Looked up anew on each call, so it gives none until the window is registered and visible.
    auto next = [windows]() -> engine::ui::Button* {
        const orvo::GameWonWindow* won = windows ? windows->Get<orvo::GameWonWindow>() : nullptr;
        return won && won->IsVisible() ? won->_NextButtonImage.Get() : nullptr;
    };
    // A win may bring the rating card over the won window; the bot answers it "Not now".
    if (WaitUntil([&] { return next() && next()->IsInteractable(); }, _settings.endSeconds) &&
        engine::FindObjectOfType<orvo::ReviewCard>()) {
        auto notNow = []() -> engine::ui::Button* {
            orvo::ReviewCard* card = engine::FindObjectOfType<orvo::ReviewCard>();
            return card ? card->notNowButton.Get() : nullptr;
        };
        if (auto failure = PressWindowButton(notNow, "the rating card's not-now button")) return failure;
    }
    // The card may still be over the window here; the press itself waits until the button is on
    // top.
    return PressWindowButton(next, "the won window's next button");
}

std::optional<std::string> AutoPlayer::PressRetry() {
    auto* windows = Live<orvo::WindowSystem>();
    return PressWindowButton(
        [windows]() -> engine::ui::Button* {
            const orvo::GameFailedWindow* failed = windows ? windows->Get<orvo::GameFailedWindow>() : nullptr;
            return failed && failed->IsVisible() ? failed->_RetryButtonImage.Get() : nullptr;
        },
        "the failed window's retry button");
}

// Waits for the button to exist and take presses, then for nothing to lie over its middle, and
// taps there. Each wait has its own endSeconds, so the call can take up to twice that; what only
// names the button in messages.
std::optional<std::string> AutoPlayer::PressWindowButton(const std::function<engine::ui::Button*()>& find,
                                                         const std::string& what) {
    engine::ui::Button* button = nullptr;
    const bool pressable = WaitUntil(
        [&] {
            // Kept outside the lambda, so the button that passed the test is the one measured and
            // tapped below.
            button = find();
            return button && button->IsInteractable();
        },
        _settings.endSeconds);
    if (!pressable) return what + " never became pressable";

    // The middle of the button's rectangle on the screen.
    engine::ui::RectTransform& rect = engine::ui::RectOf(button->sceneObject());
    std::array<glm::vec3, 4> corners{};
    rect.GetWorldCorners(corners);
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Enclosing(rect);
    if (!canvas) return what + " is on no canvas";
    // Corners 0 and 2 lie opposite each other, so their average is the centre wherever the pivot
    // is: (100, 200) and (300, 260) give (200, 230).
    const glm::vec2 middle = glm::vec2(canvas->WorldToScreenPoint((corners[0] + corners[2]) / 2.0f));
    const engine::SceneObject& target = button->sceneObject();
    const bool onTop = WaitUntil(
        [&] {
            const engine::ui::RaycastResult hit = engine::ui::EventSystem::Raycast(middle);
            // The topmost graphic may be a child of the button, so its whole branch is accepted; a
            // graphic from elsewhere keeps the tap waiting.
            return hit.graphic && hit.graphic->transform().IsChildOf(target.transform());
        },
        _settings.endSeconds);
    if (!onTop) return "something covers " + what;
    _fingers->Tap(kFinger, middle, 1);
    RunScript();
    return std::nullopt;
}

// Loses the level by letting its clock run out, then presses retry. It does not wait for the
// reloaded level; Play does that by waiting for a new tray.
std::optional<std::string> AutoPlayer::LetTimeRunOut(int seconds) {
    auto* game = Live<orvo::GameStateSystem>();
    if (!game) return "the game has no game-state system";
    // One touch of open ground: it starts the clock and moves no room.
    const float width = static_cast<float>(engine::Application::screenWidth());
    const float height = static_cast<float>(engine::Application::screenHeight());
    std::optional<glm::vec2> open;
    // Tries points up the side of the screen and takes the first with neither a room nor user
    // interface on it. At 1080 by 1920 they start at (86.4, 576) and go up by 96.
    for (float y = 0.3f; y <= 0.8f && !open; y += 0.05f) {
        const glm::vec2 at(0.08f * width, y * height);
        engine::RaycastHit hit;
        const bool onRoom = engine::Physics::Raycast(MainCamera()->ScreenPointToRay(at), hit, engine::Physics::Infinity,
                                                     Layers::RoomMask);
        if (!onRoom && !engine::ui::EventSystem::IsPointerOverUI(at)) open = at;
    }
    if (!open) return "no open ground to touch";
    _fingers->Tap(kFinger, *open, 1);
    RunScript();
    // The clock starts with the touch, so the wait covers the whole limit plus endSeconds of
    // slack: 70 s for a 60 s level with endSeconds 10.
    if (!WaitUntil([&] { return game->IsGameFailed(); }, seconds + _settings.endSeconds))
        return fmt::format("the level did not fail within {} s of its {} s", seconds + _settings.endSeconds, seconds);
    if (auto failure = PressRetry()) return failure;
    return std::nullopt;
}

}  // namespace house
