// The end sequence on a real level scene: walls of the house and of the placed rooms rise, trees
// grow, the camera swings, the roof lands after the camera and the level is won after the roof.
#include "game/presentation/EndSequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/gamestates/GameStateSystem.h"
#include "game/house/EndSequenceEvent.h"
#include "game/house/PuzzleSceneFixture.h"

namespace {

class EndSequenceTest : public puzzle_test::PuzzleSceneTest {
protected:
    // The house object: the hall under it, its RoomInitializer and EndSequence, a roof above the
    // house at y 3 and two trees below the ground, and one tree already standing.
    void MakeHouse() {
        // One build, as a scene or template makes it: the hooks run once every field is set.
        engine::World::BuildScope build;
        engine::SceneObject* house = engine::SceneObject::Create("House");
        hall->transform().SetParent(&house->transform(), true);
        engine::SceneObject* roofObject = engine::SceneObject::Create("Roof", &house->transform());
        roofObject->transform().SetPosition({1.5f, 3, 1});
        roof = &roofObject->transform();
        for (glm::vec3 at : {glm::vec3(-2, -2, 4), glm::vec3(5, -1.5f, 4), glm::vec3(6, 0, 0)}) {
            engine::Transform* tree = &engine::SceneObject::Create("Tree")->transform();
            tree->SetPosition(at);
            trees.push_back(tree);
        }
        house->AddComponent<house::RoomInitializer>();
        sequence = house->AddComponent<house::EndSequence>();
        sequence->cameraDuration = 1;
        sequence->cameraPosition = {40, 14, -6};  // x is not used
        sequence->cameraRotation = {60, 0, 0};
        sequence->roof = roof;
        for (engine::Transform* tree : trees) sequence->treeList.emplace_back(tree);
    }

    engine::Transform* roof = nullptr;
    std::vector<engine::Transform*> trees;
    house::EndSequence* sequence = nullptr;
};

TEST_F(EndSequenceTest, TheRoofLandsAfterTheCameraAndTheWinFollowsTheRoof) {
    runtime().SetFixedDelta(0.25f);
    StartLevel();
    MakeHouse();
    EXPECT_FALSE(roof->sceneObject().activeSelf());
    auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
    const int wonBefore = game->GamesWon();
    const float cameraX = camera->transform().position().x;

    house::EndSequenceEvent::Create().Send();
    runtime().RunFrames(3);  // 0.75 s
    EXPECT_FALSE(roof->sceneObject().activeSelf());
    EXPECT_LT(camera->transform().position().y, 14);

    runtime().RunFrames(1);  // 1 s: the camera has arrived, the roof shows up 5 above its place
    const glm::vec3 view = camera->transform().position();
    EXPECT_FLOAT_EQ(view.x, cameraX);
    EXPECT_NEAR(view.y, 14, 1e-4f);
    EXPECT_NEAR(view.z, -6, 1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(camera->transform().rotation(), engine::QuatFromEuler({60, 0, 0}))), 1, 1e-5f);
    EXPECT_TRUE(roof->sceneObject().activeSelf());
    EXPECT_NEAR(roof->position().y, 8, 1e-4f);
    EXPECT_EQ(game->GamesWon(), wonBefore);

    runtime().RunFrames(2);  // 1.5 s: still bouncing in
    EXPECT_EQ(game->GamesWon(), wonBefore);
    EXPECT_GT(roof->position().y, 2 - 1e-4f);

    runtime().RunFrames(1);  // 1.75 s: landed, and only now won
    EXPECT_NEAR(roof->position().y, 2, 1e-4f);
    EXPECT_NEAR(roof->position().x, 1.5f, 1e-5f);
    EXPECT_EQ(game->GamesWon(), wonBefore + 1);
    runtime().RunFrames(8);
    EXPECT_EQ(game->GamesWon(), wonBefore + 1);
}

TEST_F(EndSequenceTest, TheHousesWallsRiseWithThePlacedRoomsWalls) {
    runtime().SetFixedDelta(0.05f);
    StartLevel();
    MakeHouse();
    house::EndSequenceEvent::Create().Send();
    runtime().RunFor(1.2);
    const float up = house::Room::Settings{}.wallupPosY;
    for (const auto& wall : hall->WallList()) EXPECT_NEAR(wall.Get()->position().y, up, 1e-4f);
    for (const auto& room : manager().RoomList())
        for (const auto& wall : room.Get()->WallList()) EXPECT_NEAR(wall.Get()->position().y, up, 1e-4f);
}

TEST_F(EndSequenceTest, TreesRiseToTheGroundAfterTheirDelayOverTheirDuration) {
    runtime().SetFixedDelta(0.01f);
    StartLevel();
    MakeHouse();
    // The draws, in the order the sequence makes them: each tree's duration, then its delay.
    engine::Random::SetSeed(77);
    std::vector<float> durations, delays;
    for (size_t i = 0; i < trees.size(); ++i) {
        durations.push_back(engine::Random::Range(0.5f, 1.0f));
        delays.push_back(engine::Random::Range(0.2f, 0.5f));
    }
    engine::Random::SetSeed(77);
    house::EndSequenceEvent::Create().Send();
    EXPECT_TRUE(engine::tween::IsTweening(*trees[2]));  // a standing tree takes its turn too

    const double start = engine::Time::time();
    runtime().RunFor(delays[0] - 0.02);
    EXPECT_FLOAT_EQ(trees[0]->position().y, -2);  // still waiting out its delay
    runtime().RunFor(0.04);
    EXPECT_GT(trees[0]->position().y, -2);
    std::vector<double> arrived(2, -1);
    runtime().RunUntil(
        [&] {
            for (size_t i = 0; i < 2; ++i)
                if (arrived[i] < 0 && !engine::tween::IsTweening(*trees[i])) arrived[i] = engine::Time::time() - start;
            return arrived[0] >= 0 && arrived[1] >= 0;
        },
        5);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(trees[i]->position().y, 0, 1e-5f);
        EXPECT_NEAR(arrived[i], delays[i] + durations[i], 0.015) << "tree " << i;
    }
    EXPECT_FLOAT_EQ(trees[2]->position().y, 0);
    EXPECT_FLOAT_EQ(trees[2]->position().x, 6);
}

TEST_F(EndSequenceTest, TheRoofIsHiddenFromCreationAndTheHandlerLeavesWithTheHouse) {
    StartLevel();
    MakeHouse();
    EXPECT_EQ(sequence->roomInitializer.Get(), sequence->GetComponent<house::RoomInitializer>());
    EXPECT_FALSE(roof->sceneObject().activeSelf());
    EXPECT_EQ(orvo::EventManager::HandlerCount<house::EndSequenceEvent>(), 1);
    engine::DestroyImmediate(&sequence->sceneObject());
    EXPECT_EQ(orvo::EventManager::HandlerCount<house::EndSequenceEvent>(), 0);
    house::EndSequenceEvent::Create().Send();  // nobody plays
    runtime().RunFor(2);
    EXPECT_EQ(orvo::Orvo::GetSystem<orvo::GameStateSystem>()->GamesWon(), 0);
}

TEST_F(EndSequenceTest, CompletingTheLastRoomPlaysTheSequenceOnce) {
    runtime().SetFixedDelta(0.05f);
    StartLevel({"A"});
    MakeHouse();
    auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
    const int wonBefore = game->GamesWon();
    // Lift A from the tray onto (1, 1), where its door meets the hall's.
    DragAndHold(Screen({0, 0, -3}), Screen({1, 0, -1}), 10, 15);
    Play();
    runtime().RunFor(0.3);
    ASSERT_TRUE(RoomAt(0)->Completed());
    EXPECT_TRUE(roof->sceneObject().activeSelf() || engine::tween::IsTweening(camera->transform()));
    runtime().RunFor(2.5);
    EXPECT_EQ(game->GamesWon(), wonBefore + 1);
    // Another touch and its checks start nothing more.
    fingers->Tap(0, Screen({3.5f, 0, -1.2f}));
    Play();
    runtime().RunFor(2.5);
    EXPECT_EQ(game->GamesWon(), wonBefore + 1);
}

}  // namespace
