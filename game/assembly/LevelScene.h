// The level scene, "scenes/Level": the scene the level controllers reload for every level (the
// scene system's game scene 0). It holds the main camera ("MAINCamera", orthographic), the
// interface camera ("UICamera"), the ground, the tray at the bottom of the screen (a RoomSlider
// with its box on the tray layer), the guide object that marks where a held room wants to go, and
// the scene entry Main that places the camera, makes the rooms and the puzzle input handler. The
// level's house comes separately, as the level's content template.
#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Scene.h"
#include "game/assembly/ScreenFit.h"
#include "game/content/GameContent.h"

namespace house {

// The scene's tuning values: thresholds in scaled pixels, distances in world units.
struct LevelTuning {
    static constexpr float RoomMoveLimit = 30;   // vertical finger movement that lifts a tray room
    static constexpr float RoomSlideLimit = 30;  // sideways finger movement that scrolls the tray
    // The tray follows the finger fully at 60 frames a second (× frame time, limited to 1).
    static constexpr float SlideSpeed = 60;
    // Where the input handler keeps a room lifted from the tray, from the finger's ground point.
    static constexpr glm::vec3 TrayLiftOffset{0, 1, 2};
    // How high a room hovers over the cells it snaps to, and lands.
    static constexpr float SnapHover = 0.1f;
    // Free space between the widest rooms of neighbouring tray slots.
    static constexpr float SlotGap = 0.6f;
    // The tray's line runs across the screen at this fraction of its height from the bottom.
    static constexpr float TrayScreenHeight = 0.11f;
    static constexpr int UILayer = 5;
    // The level's own interface (the intro card) is laid out for this screen, like the windows.
    static constexpr glm::vec2 ReferenceScreen{540, 960};
    // The intro card hangs this far below the screen's top, this wide and high (taller on the
    // levels that teach how to play), in reference pixels.
    static constexpr float IntroCardTop = 30;
    static constexpr float IntroCardWidth = 440;
    static constexpr float IntroCardHeight = 76;
    static constexpr float IntroCardTeachHeight = 150;
    // Reference pixels kept clear between the lowest top card and the board.
    static constexpr float BoardClearance = 10;
    // How high the board's box reaches above the floor for the camera to keep in view.
    static constexpr float BoardHeight = 1.0f;
    // How high the garden's bushes reach.
    static constexpr float BushHeight = 0.8f;
    // How high the finished house's chimney reaches above the roof's ridge.
    static constexpr float RoofRise = 0.4f;
    // The countdown of a timed level: its badge under the play window's level bar.
    static constexpr float TimerTop = 130;
    static constexpr glm::vec2 TimerSize{150, 56};
    // Levels whose intro card says how to play.
    static constexpr int TaughtLevels = 3;
};

class LevelScene {
public:
    static constexpr const char* Path = "scenes/Level";

    // Fills a fresh scene for the level system's current level (the defaults when there is none).
    static void Build(engine::Scene scene, const GameContent& content);

    // Where the level's views stand on any screen, for a level (none: the defaults) whose intro
    // card teaches how to play or not.
    static ScreenFit Fit(const GameContent& content, const LevelRecord* record, bool teaches);

    // The distance between two tray slots for a level: its widest room, turned any way, plus a gap.
    static float SlotSpacing(const GameContent& content, const LevelRecord& level);
};

}  // namespace house
