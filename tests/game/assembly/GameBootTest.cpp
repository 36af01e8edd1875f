// The whole game booted from the shipped content: the level list the level system plays, the level
// scene laid out for the first level, and the bot playing through touches (and saying why when it
// cannot).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "BootedGame.h"
#include "engine/core/Application.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/levels/ClassTypeReference.h"
#include "framework/levels/LevelData.h"
#include "framework/levels/LevelSpawnManager.h"
#include "framework/levels/LevelSystem.h"
#include "game/assembly/AutoPlayer.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/LevelScene.h"
#include "game/content/ContentLoader.h"
#include "game/content/LevelRecord.h"
#include "game/house/Layers.h"
#include "game/house/Main.h"
#include "game/house/RoomInitializer.h"
#include "game/house/RoomSlider.h"
#include "game/presentation/Timer.h"
#include "support/WorldTest.h"

namespace {

// Fixture that boots the shipped game but does not wait for the first level. Tests that look at
// the scene wait for it themselves, while the bot tests hand the game to the bot straight after
// the boot.
class GameBootTest : public testing_support::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        Boot();
    }
};

// The level system's list has to match the content record by record at the same index, since other
// tests use one index for both.
TEST_F(GameBootTest, LevelListFollowsTheContentsRecords) {
    ASSERT_TRUE(RunUntilReady());
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    ASSERT_TRUE(levels->AllLevels());
    ASSERT_EQ(levels->AllLevels()->Levels.size(), content->levels.size());
    for (size_t i = 0; i < content->levels.size(); ++i) {
        const house::LevelRecord& record = content->levels[i];
        // The list's entries are held as a more general type; one that is not a LevelData gives
        // null and stops the test before it is read.
        const auto* level = dynamic_cast<const orvo::LevelData*>(levels->AllLevels()->Levels[i].get());
        ASSERT_NE(level, nullptr) << record.id;
        EXPECT_EQ(level->ID(), record.id);
        EXPECT_EQ(level->seconds, record.seconds);
        // Where the mats show only doors, the level plays the same house and rooms with plain mats.
        const std::string plain = record.doorHints == house::DoorHints::Ids ? "" : "/plain";
        // The suffix depends on the door hints alone: a house "home" plays as "houses/home" with
        // Ids and as "houses/home/plain" with any other hint.
        EXPECT_EQ(level->LevelController.name(), "houses/" + record.house + plain);
        ASSERT_EQ(level->roomData->roomList.size(), record.rooms.size());
        for (size_t r = 0; r < record.rooms.size(); ++r) {
            // A room slot without a room keeps its place in the list as an empty name, without the
            // suffix, and has no template. Dropping it would shift the rooms after it.
            EXPECT_EQ(level->roomData->roomList[r], record.rooms[r] ? "rooms/" + *record.rooms[r] + plain : "")
                << record.id;
            EXPECT_EQ(level->roomData->RoomTemplate(r) != nullptr, record.rooms[r].has_value()) << record.id;
        }
        EXPECT_FLOAT_EQ(level->cameraData->orthoSize, record.camera.orthoSize);
        EXPECT_EQ(level->cameraData->pos, record.camera.pos);
    }
}

// The content checks a level's controller against LEVEL_CONTROLLER_CLASSES: every name there must
// be a class the booted level system holds a controller of, or a level naming it would never load.
TEST_F(GameBootTest, EveryControllerClassTheContentAcceptsIsUnderTheLevelSystem) {
    ASSERT_TRUE(RunUntilReady());
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    for (std::string_view name : house::LEVEL_CONTROLLER_CLASSES) {
        const orvo::ClassTypeReference reference{std::string(name)};
        // Asserted first because the type is dereferenced below; a name that stands for no class
        // has none.
        ASSERT_TRUE(reference.HasType()) << name;
        const auto& controllers = levels->LevelControllers();
        const bool held =
            std::any_of(controllers.begin(), controllers.end(), [&](const orvo::LevelControllerHandle& h) {
                // The handle is tested before typeid, which throws on a dereferenced null pointer.
                // The comparison is of exact types, so a controller of a derived class does not
                // count as the named one.
                return h.Get() && std::type_index(typeid(*h.Get())) == *reference.Type();
            });
        EXPECT_TRUE(held) << name;
    }
}

TEST_F(GameBootTest, FirstLevelSceneHasCamerasTrayAndHouse) {
    ASSERT_TRUE(RunUntilReady());
    // Level number 1 plays the record at index 1, so that is the record the scene is compared
    // with.
    const house::LevelRecord& record = content->levels[1];
    EXPECT_EQ(orvo::Orvo::GetSystem<orvo::LevelSystem>()->CurrentLevel()->ID(), record.id);

    engine::SceneObject* mainCamera = engine::FindWithTag("MAINCamera");
    ASSERT_NE(mainCamera, nullptr);
    const engine::Camera* camera = mainCamera->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->orthographic());
    EXPECT_FLOAT_EQ(camera->orthographicSize(), record.camera.orthoSize);
    EXPECT_NEAR(glm::distance(mainCamera->transform().position(), record.camera.pos), 0, 1e-4f);
    ASSERT_NE(engine::FindWithTag("UICamera"), nullptr);
    EXPECT_NE(engine::FindWithTag("UICamera")->GetComponent<engine::Camera>(), nullptr);

    auto* tray = engine::FindObjectOfType<house::RoomSlider>();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->sceneObject().layer(), house::Layers::Tray);
    EXPECT_NE(tray->GetComponent<engine::BoxCollider>(), nullptr);
    // The tray lies toward -z, nearer the camera than the board's first row.
    EXPECT_LT(tray->transform().position().z, -0.5f);
    // The rooms in the tray are those the player still has to place; the first level offers a
    // single one, whose position is checked next.
    ASSERT_EQ(tray->RoomList().size(), 1u);
    // Projects the room through the level's own camera to pixels. It has to lie within the width
    // of the screen and in the third of its height that begins at y = 0, so a change of camera or
    // tray position that moves it out of view fails here.
    const glm::vec3 onScreen = camera->WorldToScreenPoint(tray->RoomList()[0]->transform().position());
    EXPECT_GT(onScreen.x, 0);
    EXPECT_LT(onScreen.x, static_cast<float>(engine::Application::screenWidth()));
    EXPECT_GT(onScreen.y, 0);
    EXPECT_LT(onScreen.y, static_cast<float>(engine::Application::screenHeight()) / 3);

    const auto* main = engine::FindObjectOfType<house::Main>();
    EXPECT_FLOAT_EQ(main->settings().roomSpawnOffsetInX, house::LevelScene::SlotSpacing(*content, record));
    EXPECT_NE(main->settings().helperTransform.Get(), nullptr);

    auto* spawner = engine::FindObjectOfType<orvo::LevelSpawnManager>();
    ASSERT_NE(spawner, nullptr);
    const engine::SceneObject* house = spawner->InstantiatedContent();
    ASSERT_NE(house, nullptr);
    // The spawned house bears the name of its template, which is also the controller name the
    // level list gives.
    EXPECT_EQ(house->name(), "houses/" + record.house);
    const auto* rooms = house->GetComponent<house::RoomInitializer>();
    ASSERT_NE(rooms, nullptr);
    // At least one room has to count as joined to the hall from the start; empty entries of the
    // list are passed over.
    EXPECT_TRUE(std::any_of(rooms->roomList.begin(), rooms->roomList.end(),
                            [](const auto& room) { return room && room->ConnectedToHall(); }));
}

TEST_F(GameBootTest, OnlyTimedLevelsCarryTheTimerShowingTheirFullTime) {
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(engine::FindObjectOfType<house::Timer>(), nullptr) << "the first level has no time limit";
    const auto timed = std::find_if(content->levels.begin(), content->levels.end(),
                                    [](const house::LevelRecord& record) { return record.seconds > 0; });
    // Without a timed record, the iterator would be the end of the list and could not be read
    // below.
    ASSERT_NE(timed, content->levels.end());
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    // The position in the list serves as the level number, since numbers within the list play the
    // record at the same index. The number has to be set before the load, which reads it.
    levels->SetCurrentLevelNumber(static_cast<int>(timed - content->levels.begin()));
    levels->ConfigureAndLoadLevel();
    house::Timer* timer = nullptr;
    ASSERT_TRUE(runtime().RunUntil(
        [&] {
            // Looked up anew on every pass, because the timer exists only once the new scene is
            // made. Its presence also tells the new level from the first one, whose ready state
            // would otherwise satisfy the wait at once.
            timer = engine::FindObjectOfType<house::Timer>();
            auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
            return timer && dynamic_cast<orvo::GameReadyState*>(game->CurrentGameState()) != nullptr;
        },
        30));
    EXPECT_EQ(timer->Seconds(), timed->seconds);
    ASSERT_NE(timer->_timerText.Get(), nullptr);
    // In the ready state the time has not begun to run, so the text still shows the whole limit.
    EXPECT_EQ(timer->_timerText->text(), house::Timer::FormatTime(static_cast<float>(timed->seconds)));
}

TEST_F(GameBootTest, BotWinsLevelsThroughTouchesAndTheProgressAdvances) {
    house::AutoPlayer bot = Bot();
    std::vector<std::string> lines;
    // The bot plays up to three levels and reports each one it has played as a line through the
    // callback.
    const house::AutoplayResult result = bot.Play(3, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(result.won, 3);
    EXPECT_EQ(result.failed, 0);
    ASSERT_EQ(lines.size(), 3u);
    // rfind with position 0 tests whether the line starts with the text. The winning time that
    // follows varies, so it is left out.
    EXPECT_EQ(lines[0].rfind("level 1 (id " + content->levels[1].id + "): won in ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[2].rfind("level 3 (id " + content->levels[3].id + "): won in ", 0), 0u) << lines[2];
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    // Play starts at level 1, and three wins move both the current and the highest number on to 4.
    EXPECT_EQ(levels->CurrentLevelNumber(), 4);
    EXPECT_EQ(levels->HighestLevelNumber(), 4);
    EXPECT_EQ(orvo::Orvo::GetSystem<orvo::GameStateSystem>()->GamesWon(), 3);
    EXPECT_TRUE(orvo::Orvo::GetSystem<orvo::GameStateSystem>()->IsGameWon());
}

// A bot that lets go before the held room has reached its cells is told so, and stops there.
TEST_F(GameBootTest, BotSaysWhyItCouldNotWinAndStops) {
    house::AutoPlayer bot = Bot({.roomSeconds = 0});
    std::vector<std::string> lines;
    const house::AutoplayResult result = bot.Play(3, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(result.won, 0);
    // Three levels were asked for, but the first failure ends the run: one failed level, one line,
    // and no attempt at levels 2 and 3.
    EXPECT_EQ(result.failed, 1);
    ASSERT_EQ(lines.size(), 1u);
    // The start of the message and the reason are looked for separately, so the details of the
    // room that stand between them may change.
    EXPECT_NE(lines[0].find("level 1 (id " + content->levels[1].id + "): failed: room 0 ("), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("did not snap onto"), std::string::npos) << lines[0];
    EXPECT_FALSE(orvo::Orvo::GetSystem<orvo::GameStateSystem>()->IsGameWon());
}

}  // namespace
