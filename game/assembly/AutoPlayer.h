// A bot that plays the game the way a player does: through touches only. For each level it takes
// the level checker's solution and, for every drop, scrolls the tray until the room is in view,
// taps the room once per quarter turn, presses it, drags up (past the room-move limit) and across
// so that the room's guide lands on the solution's cells, holds until the room has snapped there
// and lifts the finger; after the end sequence it taps the won window's next button. Fingers are
// scripted (engine::ScriptedFingerSource, which the caller installs into engine::Gestures); screen
// points come from the main camera.
//
// The bot steps frames itself through the function it is given, so it runs on any backend that
// can step one frame on demand (the headless runtime; deterministic).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/ScriptedFingerSource.h"
#include "engine/scene/Ref.h"
#include "game/content/GameContent.h"
#include "game/content/LevelSolver.h"
#include "game/house/Room.h"
#include "game/house/RoomSlider.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Button;
}

namespace house {

struct AutoplayResult {
    int won = 0;
    int failed = 0;
    int timedOut = 0;  // levels lost on purpose by letting the clock run out, then retried
};

// The finger's way that drops a tray room onto a solution step's cells: press on the room, lift
// straight up past the room-move limit, sweep to the target and hold there until the room snaps.
// Screen pixels, origin bottom-left.
struct DragPath {
    glm::vec2 start{0}, lifted{0}, target{0};
    glm::vec3 aim{0};  // the ground point the finger aims at; target is where it shows now
};

class AutoPlayer {
public:
    // Limits in seconds of game time; a wait that runs out fails the level with its reason.
    struct Settings {
        double levelLoadSeconds = 30;  // from pressing next (or start-up) to a playable level
        double roomSeconds = 15;       // turning, dragging and judging one room
        double endSeconds = 30;        // from the last drop to a pressable next button
        int dragFrames = 12;           // frames of the sweep from the lift to the target
        float liftPixels = 0;          // the first vertical move; 0: the room-move limit + 24
        // Before the first move of each level: this many seconds, and until no window is showing
        // or hiding, so that someone watching sees the level come in. 0: start at once.
        double lookSeconds = 0;
        // Then, while a hand tutorial shows, let it play this many seconds more before touching
        // (the touch hides it). 0: touch at once.
        double tutorialLookSeconds = 0;
        // On the first timed level: touch it once, let its clock run out, press the failed
        // window's retry button and win it on the second try.
        bool letTimeRunOut = false;
    };

    AutoPlayer(std::shared_ptr<const GameContent> content, std::shared_ptr<engine::ScriptedFingerSource> fingers,
               std::function<void()> stepFrame, Settings settings);

    // Plays `levels` levels starting with the one the game loads (or has loaded) now, printing one
    // line per level through report; stops at the first level it cannot win.
    AutoplayResult Play(int levels, const std::function<void(const std::string&)>& report);

    // Levels from the saved level index to the end of the list.
    static int LevelsToEnd();

    // The drag that lands the room (standing in the tray) on the step's cells, seen through the
    // main camera; liftPixels 0 is the room-move limit + 24. Nothing when there is no main camera
    // or it does not see the ground under the room.
    static std::optional<DragPath> PlanDrag(const Room& room, const SolutionStep& step, float liftPixels = 0);

private:
    // Each returns a failure reason, or nothing on success.
    std::optional<std::string> PlayLevel(int index, double& seconds);
    std::optional<std::string> PlaceRoom(Room& room, const SolutionStep& step);
    std::optional<std::string> BringIntoView(Room& room);
    std::optional<std::string> Turn(Room& room, int turns);
    std::optional<std::string> Drag(Room& room, const SolutionStep& step);
    std::optional<std::string> PressNext();
    std::optional<std::string> PressRetry();
    // Waits until find gives a pressable button that nothing covers, then taps its middle.
    std::optional<std::string> PressWindowButton(const std::function<engine::ui::Button*()>& find,
                                                 const std::string& what);
    // One touch, the countdown of `seconds` left to run out, then the retry button.
    std::optional<std::string> LetTimeRunOut(int seconds);

    RoomSlider* PlayableTray() const;
    bool TrayAtRest() const;
    // Steps frames until the condition holds; false when `seconds` of game time passed first.
    bool WaitUntil(const std::function<bool()>& condition, double seconds);
    // Steps until the written script has been read and the finger is up.
    void RunScript();
    // The pause of Settings::lookSeconds before a level's first move.
    void LookAtLevel();
    // While a hand tutorial shows: tutorialLookSeconds more.
    void LookAtTutorial();
    // Waits until nothing of the user interface covers the point.
    bool WaitUntilUncovered(glm::vec2 screenPoint, double seconds);

    static engine::Camera* MainCamera();
    static glm::vec2 ScreenPoint(glm::vec3 world);
    static std::optional<glm::vec3> GroundPoint(glm::vec2 screenPoint);
    bool IsRoomUnder(glm::vec2 screenPoint, const Room& room) const;

    std::shared_ptr<const GameContent> _content;
    std::shared_ptr<engine::ScriptedFingerSource> _fingers;
    std::function<void()> _step;
    Settings _settings;
    engine::Ref<RoomSlider> _tray;  // the tray of the level being played
};

}  // namespace house
