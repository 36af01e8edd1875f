// The scene entry: the camera placed from the level's camera data, the rooms made into the tray,
// the handlers registered from its first run to its destruction.
#include "game/house/Main.h"

#include <gtest/gtest.h>

#include "PuzzleSceneFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/input/PanExecutingEvent.h"
#include "framework/input/PointerDownEvent.h"
#include "framework/input/PointerTapEvent.h"
#include "framework/input/PointerUpEvent.h"

namespace {

// Each test plays a level first and only then adds house::Main, because creating Main already
// places the camera and fills the tray from whichever level is current. The event handlers come
// later: they are registered in Main's first frame and dropped when its object is destroyed. The
// fixture supplies the tray, the camera and the frame loop, so the tests can look at Main between
// these steps, before the first frame, after it and after destruction.
class MainTest : public puzzle_test::PuzzleSceneTest {};

TEST_F(MainTest, TheCameraStandsWhereTheLevelsCameraDataSays) {
    StartLevel();
    EXPECT_EQ(camera->transform().position(), glm::vec3(1.5f, 10, -1));
    const glm::quat expected = level->cameraData->rot;
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1 instead of the components with each other.
    EXPECT_NEAR(std::abs(glm::dot(camera->transform().rotation(), expected)), 1, 1e-6f);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 5);

    // SetupCamera again after the record changed.
    auto moved = std::make_shared<orvo::CameraDataSO>();
    moved->orthoSize = 7;
    moved->pos = {0, 12, -2};
    moved->rot = engine::QuatFromEuler({80, 0, 0});
    // The level system holds this same LevelData, so swapping the pointer inside it is enough; the
    // level need not be played again before SetupCamera reads it.
    level->cameraData = moved;
    main->SetupCamera(orvo::Orvo::GetSystem<orvo::LevelSystem>());
    EXPECT_EQ(camera->transform().position(), glm::vec3(0, 12, -2));
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7);
}

TEST_F(MainTest, ALevelWithoutCameraDataLeavesTheCameraAndSaysSo) {
    engine::LogCapture log;
    level = puzzle_test::PlayLevel({"A"});
    main = engine::SceneObject::Create("Main")->AddComponent<house::Main>(house::Main::Settings{.roomSlider = tray});
    EXPECT_TRUE(log.Contains(engine::LogType::Warning,
                             "The current level has no camera data; the camera stays where it stands."));
    // This is where the fixture put the camera, so the position was left alone and not reset to
    // some default.
    EXPECT_EQ(camera->transform().position(), glm::vec3(0, 30, 0));
    // Missing camera data must not stop the rest of the setup: the one listed room is still made.
    EXPECT_EQ(main->RoomManager()->RoomList().size(), 1u);
}

TEST_F(MainTest, RoomsAreMadeOnCreationAndHandlersLiveFromTheFirstRunToDestruction) {
    level = puzzle_test::PlayLevel({"A", "B"});
    house::Main::Settings settings{.roomSlider = tray, .roomSpawnOffsetInX = 3, .roomParent = &tray->transform()};
    main = engine::SceneObject::Create("Main")->AddComponent<house::Main>(settings);
    ASSERT_NE(main->RoomManager(), nullptr);
    ASSERT_NE(main->InputHandler(), nullptr);
    EXPECT_EQ(tray->RoomManager(), main->RoomManager());
    ASSERT_EQ(tray->RoomList().size(), 2u);
    // The second room has index 1, and 1 × the spawn offset of 3 puts it at local x 3.
    EXPECT_EQ(tray->RoomList()[1].Get()->transform().localPosition(), glm::vec3(3, 0, 0));
    EXPECT_FLOAT_EQ(main->RoomManager()->SpawnOffset(), 3);
    // Creation makes the input handler but leaves it off. No frame has run yet, so no handler may
    // be registered either.
    EXPECT_FALSE(main->InputHandler()->IsActive());
    EXPECT_EQ(orvo::EventManager::HandlerCount<house::RoomCheckEvent>(), 0);

    runtime().RunFrames(1);
    EXPECT_TRUE(main->InputHandler()->IsActive());
    EXPECT_EQ(main->InputHandler()->MainCamera(), camera);
    EXPECT_EQ(orvo::EventManager::HandlerCount<house::RoomCheckEvent>(), 1);
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::PointerDownEvent>(), 1);
    EXPECT_EQ(orvo::EventManager::HandlerCount<house::InputEvent>(), 1);

    // Capturing starts before the destruction, so that an error logged while Main is taken down is
    // counted below.
    engine::LogCapture log;
    engine::Destroy(&main->sceneObject());
    runtime().RunFrames(1);
    EXPECT_EQ(orvo::EventManager::HandlerCount<house::RoomCheckEvent>(), 0);
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::PointerDownEvent>(), 0);
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::PointerUpEvent>(), 0);
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::PointerTapEvent>(), 0);
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::PanExecutingEvent>(), 0);
    EXPECT_EQ(orvo::EventManager::HandlerCount<house::InputEvent>(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);  // nothing left registered
    // The tray outlives the entry and no longer reads its manager.
    EXPECT_EQ(tray->RoomManager(), nullptr);
}

TEST_F(MainTest, AMainInATemplateTakesItsSettingsFromTheBuild) {
    level = puzzle_test::PlayLevel({"B"});
    // The build function captures the fixture and reads its tray when it runs, so this template
    // can only be instantiated while the test is alive.
    engine::Templates::Register(engine::Template::Make<house::Main>("LevelEntry", [this](engine::SceneObject& root) {
        auto* entry = root.AddComponent<house::Main>();
        house::Main::Settings settings;
        settings.roomSlider = tray;
        settings.roomParent = &tray->transform();
        // Main is added bare and gets its settings later in the same build. The checks below hold
        // only if it makes its rooms after this call and not already inside AddComponent.
        entry->SetSettings(settings);
    }));
    engine::SceneObject* made = engine::Instantiate(*engine::Templates::Find("LevelEntry"));
    auto* entry = made->GetComponent<house::Main>();
    ASSERT_EQ(entry->RoomManager()->RoomList().size(), 1u);
    EXPECT_EQ(entry->RoomManager()->GetFirstRoom()->transform().parent(), &tray->transform());
}

}  // namespace
