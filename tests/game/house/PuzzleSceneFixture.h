// A small real level scene for the input handler, the scene entry and the end sequence: a 4 × 3
// board (cells at x 0..3, z 0..2) on the board layer with a hole at (3, 0), the hall at (0, 1)
// connected and with a door (id 1) on its +x side, a tray at z −3 with its area on the tray
// layer, a guide object, an orthographic camera tagged "MAINCamera" looking straight down (screen
// up is world +z), the level's rooms made by Main from the room templates, and touches written
// through ScriptedFingerSource → Gestures → InputSystem, so every event takes the real path.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "HouseTestSupport.h"
#include "PuzzleTestSupport.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RecordingHaptics.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/input/InputSystem.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "game/house/Main.h"
#include "game/house/RoomCheckEvent.h"
#include "game/house/RoomSliderEvent.h"
#include "game/house/TimerStartEvent.h"
#include "support/WorldTest.h"

namespace puzzle_test {

// Counts of the puzzle's requests, in arrival order as letters: T timer start, S tray layout,
// C room check.
struct PuzzleEvents {
    std::string order;
    int Count(char kind) const { return static_cast<int>(std::count(order.begin(), order.end(), kind)); }

    PuzzleEvents() {
        orvo::EventManager::RegisterHandler<&PuzzleEvents::OnTimer>(this);
        orvo::EventManager::RegisterHandler<&PuzzleEvents::OnSlider>(this);
        orvo::EventManager::RegisterHandler<&PuzzleEvents::OnCheck>(this);
    }
    ~PuzzleEvents() {
        orvo::EventManager::UnregisterHandler<&PuzzleEvents::OnTimer>(this);
        orvo::EventManager::UnregisterHandler<&PuzzleEvents::OnSlider>(this);
        orvo::EventManager::UnregisterHandler<&PuzzleEvents::OnCheck>(this);
    }
    PuzzleEvents(const PuzzleEvents&) = delete;
    PuzzleEvents& operator=(const PuzzleEvents&) = delete;
    void OnTimer(const house::TimerStartEvent&) { order += 'T'; }
    void OnSlider(const house::RoomSliderEvent&) { order += 'S'; }
    void OnCheck(const house::RoomCheckEvent&) { order += 'C'; }
};

class PuzzleSceneTest : public testing_support::WorldTest {
protected:
    static constexpr float Spacing = 2;
    static constexpr float MoveLimit = 20;  // scaled pixels; the headless screen has no density, so pixels
    static constexpr float SlideLimit = 30;

    void SetUp() override {
        WorldTest::SetUp();
        engine::Haptics::SetDevice(haptics);
        orvo::Orvo::GetSystem<orvo::VibrationSystem>()->SetIsVibrationEnabled(true);
        fingers = std::make_shared<engine::ScriptedFingerSource>();
        engine::Gestures::SetSource(fingers);

        // A: one cell with a door (id 1) on its −x side; B: two cells along x.
        RegisterRoomTemplate("A", {.doors = {{.cell = 0, .side = {-1, 0}, .id = 1}}});
        RegisterRoomTemplate("B", {.footprint = {{0, 0}, {1, 0}}});
        board = house_test::MakeBoard(4, 3, {3});
        hall = MakeHouseRoom({{0, 1}}, {{.cell = 0, .side = {1, 0}, .id = 1}}, true);
        tray = MakeTray({0, 0, -3});
        guide = &engine::SceneObject::Create("Guide")->transform();
        camera = MakeTopCamera({0, 30, 0}, 1);  // placed from the level's camera data by Main
    }

    void TearDown() override {
        engine::Gestures::SetSource(nullptr);
        WorldTest::TearDown();
    }

    // The level with these rooms, Main made and started, touch input opened by the level event.
    void StartLevel(std::vector<std::string> rooms = {"A", "B"}) {
        auto cameraData = std::make_shared<orvo::CameraDataSO>();
        cameraData->orthoSize = 5;
        cameraData->pos = {1.5f, 10, -1};
        cameraData->rot = engine::QuatFromEuler({90, 0, 0});
        level = PlayLevel(std::move(rooms), cameraData);
        house::Main::Settings settings;
        settings.roomSlider = tray;
        settings.roomSpawnOffsetInX = Spacing;
        settings.roomParent = &tray->transform();
        settings.roomMoveLimit = MoveLimit;
        settings.roomSlideLimit = SlideLimit;
        settings.helperTransform = guide;
        main = engine::SceneObject::Create("Main")->AddComponent<house::Main>(settings);
        orvo::Orvo::GetSystem<orvo::InputSystem>();
        orvo::LevelLoadedEvent::Create(level).Send();
        runtime().RunFrames(1);  // Main's first run switches the manager and the handler on
    }

    house::InputHandler& handler() const { return *main->InputHandler(); }
    house::RoomManager& manager() const { return *main->RoomManager(); }
    house::Room* RoomAt(size_t i) const { return manager().RoomList().at(i).Get(); }
    glm::vec2 Screen(glm::vec3 world) const { return ScreenOf(*camera, world); }
    // Runs the frames the script has queued, and one more.
    void Play() {
        runtime().RunUntil([this] { return fingers->Idle(); }, 30);
        runtime().RunFrames(1);
    }
    // Press at from, move in `steps` frames to to, hold there `hold` frames, release.
    void DragAndHold(glm::vec2 from, glm::vec2 to, int steps, int hold) {
        fingers->Press(0, from);
        for (int i = 1; i <= steps; ++i) {
            fingers->Wait();
            fingers->MoveTo(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        fingers->Wait(hold);
        fingers->Release(0);
        fingers->Wait();
    }
    float Look(const house::Room* room) const {
        return room->RendererList().front().Get()->material().GetFloat(house::Room::TransitionParameter);
    }

    std::shared_ptr<engine::RecordingHaptics> haptics = std::make_shared<engine::RecordingHaptics>(true);
    std::shared_ptr<engine::ScriptedFingerSource> fingers;
    house_test::Board board;
    house::Room* hall = nullptr;
    house::RoomSlider* tray = nullptr;
    engine::Transform* guide = nullptr;
    engine::Camera* camera = nullptr;
    std::shared_ptr<orvo::LevelData> level;
    house::Main* main = nullptr;
};

}  // namespace puzzle_test
