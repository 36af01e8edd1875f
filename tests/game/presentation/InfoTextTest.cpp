// The first levels' hint on the shipped game: it opens the slide hand on level 1 and the tap hand
// on level 2, stands until the first touch, and is not there from level 3 on; the tap hand points
// at the level's first room wherever that room is.
#include "game/presentation/InfoText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/tutorial/SlideHandTutorial.h"
#include "framework/tutorial/TapHandTutorial.h"
#include "framework/tutorial/TutorialSystem.h"
#include "game/assembly/BootedGame.h"
#include "game/house/Main.h"
#include "game/house/Room.h"
#include "game/house/RoomManager.h"

namespace {

class InfoTextTest : public testing_support::BootedGame {
protected:
    // The game started at that level, as a save naming it does.
    void BootAtLevel(int level) {
        std::ofstream(dataFolder() / "Save.dat")
            << "{\"Orvo.Level.CurrentLevelNumber\":" << level << ",\"Orvo.Level.HighestLevelNumber\":" << level << "}";
        Boot();
        ASSERT_TRUE(RunUntilReady());
    }
    template <class T>
    T* Showing() const {
        for (T* tutorial : engine::FindObjectsOfType<T>())
            if (tutorial->IsVisible() || tutorial->IsAppearing()) return tutorial;
        return nullptr;
    }
    template <class T>
    bool RunUntilVisible() {
        return runtime().RunUntil([this] { return Showing<T>() && Showing<T>()->IsVisible(); }, 5);
    }
    // A press and a release on open ground, far from every room.
    void TouchOpenGround() {
        const engine::Camera* camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
        const glm::vec2 at(camera->WorldToScreenPoint({-30, 0, 30}));
        fingers->Press(0, at);
        fingers->Wait();
        fingers->Release(0);
        runtime().RunUntil([this] { return fingers->Idle(); }, 5);
        runtime().RunFrames(1);
    }
    static house::Room* FirstRoom() {
        const auto* main = engine::FindObjectOfType<house::Main>();
        return main && main->RoomManager() ? main->RoomManager()->GetFirstRoom() : nullptr;
    }
};

TEST_F(InfoTextTest, LevelOneOpensTheSlideHandUntilTheFirstTouch) {
    BootAtLevel(1);
    auto* info = engine::FindObjectOfType<house::InfoText>();
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(RunUntilVisible<orvo::SlideHandTutorial>());
    EXPECT_EQ(Showing<orvo::TapHandTutorial>(), nullptr);
    auto* slide = Showing<orvo::SlideHandTutorial>();
    TouchOpenGround();
    EXPECT_FALSE(info->sceneObject().activeSelf()) << "gone at the first touch";
    ASSERT_TRUE(runtime().RunUntil([&] { return !engine::ObjectPool::IsSpawned(&slide->sceneObject()); }, 5));
    EXPECT_FALSE(slide->IsVisible());
}

TEST_F(InfoTextTest, LevelTwoOpensTheTapHandOverItsFirstRoomWhereverThatRoomIs) {
    BootAtLevel(2);
    ASSERT_NE(engine::FindObjectOfType<house::InfoText>(), nullptr);
    ASSERT_TRUE(RunUntilVisible<orvo::TapHandTutorial>());
    EXPECT_EQ(Showing<orvo::SlideHandTutorial>(), nullptr);
    auto* tap = Showing<orvo::TapHandTutorial>();
    house::Room* room = FirstRoom();
    ASSERT_NE(room, nullptr);
    const engine::Camera* camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
    const auto handOverRoom = [&] {
        const glm::vec2 room2d(camera->WorldToScreenPoint(room->transform().position()));
        return glm::distance(glm::vec2(tap->handPanel->position()), room2d);
    };
    ASSERT_TRUE(runtime().RunUntil([&] { return tap->CurrentPass().IsActive(); }, 5));
    runtime().RunFrames(1);
    EXPECT_LT(handOverRoom(), 0.5f);
    // The room leaves the tray for the board: the next pass points at it there.
    room->transform().SetParent(nullptr, true);
    room->transform().SetPosition({1, 0, 1});
    const engine::tween::Sequence first = tap->CurrentPass();
    ASSERT_TRUE(runtime().RunUntil([&] { return !first.IsActive(); }, 5));
    runtime().RunFor(tap->delayBetweenLoops + 0.05);
    EXPECT_LT(handOverRoom(), 0.5f);
    EXPECT_TRUE(tap->IsVisible());
}

TEST_F(InfoTextTest, FromLevelThreeOnThereIsNoHintAndNoHand) {
    BootAtLevel(3);
    EXPECT_EQ(engine::FindObjectOfType<house::InfoText>(), nullptr);
    // Put on a scene anyway, it hides itself at once and opens nothing.
    engine::SceneObject* object = engine::SceneObject::Create("Info");
    object->AddComponent<house::InfoText>();
    EXPECT_FALSE(object->activeSelf());
    runtime().RunFor(1);
    EXPECT_EQ(Showing<orvo::SlideHandTutorial>(), nullptr);
    EXPECT_EQ(Showing<orvo::TapHandTutorial>(), nullptr);
}

}  // namespace
