// Moments of play recognised from the scene while the bot plays the first level headless: each
// handler runs once, on the first frame its moment holds, in the order a player meets them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GamePlayingState.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/windows/WindowSystem.h"
#include "game/assembly/AutoPlayer.h"
#include "game/assembly/GameMoment.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/MomentWatch.h"
#include "game/content/ContentLoader.h"
#include "game/house/Room.h"
#include "game/house/RoomManager.h"
#include "game/house/RoomSlider.h"
#include "support/WorldTest.h"

namespace {

using house::GameMoment;

// Returns null when the content fails to load, so the caller decides how to stop; SetUp turns that
// null into a failed assertion. On success the content is moved out of the load result and shared
// as const, because the registered game and the bot both read the same object.
std::shared_ptr<const house::GameContent> ShippedContent() {
    const auto root = std::filesystem::path(HOUSE_SOURCE_DIR);
    house::ContentLoadResult loaded = house::ContentLoader::Load(root / "content");
    if (!loaded.Ok()) return nullptr;
    return std::make_shared<const house::GameContent>(std::move(*loaded.content));
}

// What the scene showed when a moment's handler ran.
struct Seen {
    // Set first by aggregate initialisation in Look, together with the frame; the other fields
    // keep their defaults until Look fills them in.
    GameMoment moment;
    int64_t frame = 0;
    bool playable = false;  // ready for the first touch, or playing
    bool windowsAtRest = false;
    int roomsInSlots = 0;        // in colour, each in its tray slot
    int grayRoomsOverBoard = 0;  // held: gray, not yet on the board, over a board cell
    bool won = false;
};

// Runs inside a moment's handler, so it reads the scene as it stands on the frame the moment was
// recognised. It takes the tray and the systems as present, which holds once the level's scene has
// loaded.
Seen Look(GameMoment moment) {
    Seen seen{moment, engine::Time::frameCount()};
    auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
    // The cast gives null for a state of another type, so a level that is loading or already
    // finished leaves this false.
    seen.playable = dynamic_cast<orvo::GameReadyState*>(game->CurrentGameState()) ||
                    dynamic_cast<orvo::GamePlayingState*>(game->CurrentGameState());
    // Starts true and is cleared by a window caught in its opening or closing animation, so having
    // no windows counts as being at rest.
    seen.windowsAtRest = true;
    for (const orvo::IWindow* window : orvo::Orvo::GetSystem<orvo::WindowSystem>()->Windows())
        if (window->IsAppearing() || window->IsDisappearing()) seen.windowsAtRest = false;
    seen.won = game->IsGameWon();
    const auto* tray = engine::FindObjectOfType<house::RoomSlider>();
    for (const auto& ref : tray->RoomManager()->RoomList()) {
        const house::Room* room = ref.Get();
        // The first renderer stands for the whole room, so the room must have at least one.
        const float gray = room->RendererList().front()->material().GetFloat(house::Room::TransitionParameter);
        // A room counts as in its slot when it is still a child of the tray and within 0.001 of
        // where it started; lifting it breaks one of the two.
        const bool inSlot = room->transform().parent() == &tray->transform() &&
                            glm::distance(room->transform().localPosition(), room->InitialLocalPosition()) < 1e-3f;
        // Gray must be exactly 0 here and at least 0.99 below, so a room halfway through its
        // blend, say at 0.5, is counted in neither total.
        if (inSlot && gray == 0) ++seen.roomsInSlots;
        if (gray >= 0.99f && !room->IsOnGrid() && room->GetGridHandler()) ++seen.grayRoomsOverBoard;
    }
    return seen;
}

class MomentWatchTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        content = ShippedContent();
        ASSERT_TRUE(content);
        fingers = std::make_shared<engine::ScriptedFingerSource>();
        // Gestures reads the same finger source that PlayFirstLevel hands to the bot; with two
        // separate sources the bot's touches would never reach the game.
        engine::Gestures::SetSource(fingers);
        house::GameSetup::Register(content);
        engine::SceneManager::LoadScene(house::GameSetup::StartScene);
        // Created after the scene load, and found again by the tests through this raw pointer,
        // which the scene object owns.
        watch = engine::SceneObject::Create("Moments")->AddComponent<house::MomentWatch>();
    }
    house::AutoplayResult PlayFirstLevel() {
        // The bot looks at the level before its first move, as it does in the window: a player
        // sees the tray before touching it.
        house::AutoPlayer::Settings settings;
        settings.lookSeconds = 0.5;
        // The bot advances the game through this callback, so the frames, and the moment handlers
        // that fire on them, run inside Play before it returns.
        house::AutoPlayer bot(
            content, fingers, [this] { runtime().Step(); }, settings);
        return bot.Play(1, [](const std::string&) {});
    }

    std::shared_ptr<const house::GameContent> content;
    std::shared_ptr<engine::ScriptedFingerSource> fingers;
    house::MomentWatch* watch = nullptr;
};

TEST_F(MomentWatchTest, TrayThenHeldThenWonEachOnceWithWhatTheyName) {
    std::vector<Seen> seen;
    // Registered out of playing order on purpose: the order found in the list must then come from
    // the play itself and not from the order of registration.
    for (GameMoment moment : {GameMoment::RoomHeld, GameMoment::LevelWon, GameMoment::TrayShown})
        watch->Watch(moment, [&seen, moment] { seen.push_back(Look(moment)); });
    EXPECT_FALSE(watch->AllSeen());

    ASSERT_EQ(PlayFirstLevel().won, 1);
    // The win's moment may hold some frames after the bot has returned, so the game runs on until
    // it is seen, with a limit so that a missing moment fails the test.
    ASSERT_TRUE(runtime().RunUntil([&] { return watch->AllSeen(); }, 10));
    runtime().RunFrames(30);  // still true or not, nothing runs twice

    // An assertion, not an expectation, because the lines below index three entries.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].moment, GameMoment::TrayShown);
    EXPECT_TRUE(seen[0].playable);
    EXPECT_TRUE(seen[0].windowsAtRest);
    EXPECT_EQ(seen[0].roomsInSlots, 1);

    EXPECT_EQ(seen[1].moment, GameMoment::RoomHeld);
    // The room counted in its slot at the first moment has left it by now and shows up gray over
    // the board instead, so the two counts swap from 1 and 0 to 0 and 1.
    EXPECT_EQ(seen[1].roomsInSlots, 0);
    EXPECT_EQ(seen[1].grayRoomsOverBoard, 1);
    EXPECT_FALSE(seen[1].won);

    EXPECT_EQ(seen[2].moment, GameMoment::LevelWon);
    EXPECT_TRUE(seen[2].won);
    // Strictly less, so no two of the three moments may be recognised on the same frame.
    EXPECT_LT(seen[0].frame, seen[1].frame);
    EXPECT_LT(seen[1].frame, seen[2].frame);
    EXPECT_TRUE(watch->HasSeen(GameMoment::RoomHeld));
    EXPECT_FALSE(watch->HasSeen(GameMoment::LevelFailed));
}

TEST_F(MomentWatchTest, AMomentThatNeverComesStaysPending) {
    int failed = 0;
    watch->Watch(GameMoment::LevelFailed, [&] { ++failed; });
    ASSERT_EQ(PlayFirstLevel().won, 1);
    // Gives a late or mistaken failure time to show after the win.
    runtime().RunFor(3);
    EXPECT_EQ(failed, 0);
    // One watched moment still pending is enough to keep this false.
    EXPECT_FALSE(watch->AllSeen());
    EXPECT_FALSE(watch->HasSeen(GameMoment::LevelFailed));
}

TEST(GameMoment, NamesReadBackAndUnknownNamesAreNone) {
    for (GameMoment moment :
         {GameMoment::TrayShown, GameMoment::RoomHeld, GameMoment::LevelWon, GameMoment::LevelFailed,
          GameMoment::SlideHand, GameMoment::TapHand, GameMoment::Counting})
        EXPECT_EQ(house::ParseGameMoment(house::GameMomentName(moment)), moment);
    EXPECT_EQ(house::ParseGameMoment("tray"), GameMoment::TrayShown);
    // Names are matched by case: "held" is a moment's name, "Held" is not.
    EXPECT_EQ(house::ParseGameMoment("Held"), std::nullopt);
    EXPECT_EQ(house::ParseGameMoment(""), std::nullopt);
}

}  // namespace
