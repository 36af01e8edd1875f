// The game on screens of every shape: the board framed inside the area the interface leaves free,
// the tray's rooms in view below it, the bot winning the first levels, and a screen that changes
// size while a room is held or while the end sequence plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "BootedGame.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/levels/LevelSystem.h"
#include "game/assembly/AutoPlayer.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/LevelScene.h"
#include "game/assembly/ScreenFrame.h"
#include "game/content/ContentLoader.h"
#include "game/house/InputHandler.h"
#include "game/house/Main.h"
#include "game/house/RoomSlider.h"
#include "game/presentation/Environment.h"
#include "game/screens/ScreenLayout.h"

namespace {

// Checks in pixels how the game fits screens of different shapes. The fixture boots the game at a
// given size, projects corners of the board or the finished house through the main camera into a
// Box, and compares that with boxes built from the interface's layout constants times its scale.
// Most of the watching is done from the callback handed to the bot: it has to step the runtime
// itself, and after each step it can measure the frame or change the screen's size while the bot
// is still playing.
struct Box {
    // The box starts inside out, so the first Add sets both corners to that point and a box with
    // nothing in it overlaps no box on the screen.
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    void Add(glm::vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool Overlaps(const Box& o) const {
        // The comparisons are strict, so boxes that only share an edge do not overlap: one ending
        // at y 300 and one starting there pass.
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }
};

// Measuring helpers for the tests below. Those for the board and the house read the current level
// and the main camera unchecked, so they may be called only once a level is loaded.
class ScreenShapeTest : public testing_support::BootedGame {
protected:
    void Boot(int width, int height) {
        // The size is set before the base class boots, so the first level is framed for this
        // screen from the start.
        Restart({.screenWidth = width, .screenHeight = height});
        BootedGame::Boot();
    }

    static engine::Camera* MainCamera() {
        engine::SceneObject* object = engine::FindWithTag("MAINCamera");
        return object ? object->GetComponent<engine::Camera>() : nullptr;
    }

    // The current level's board on the screen, in pixels.
    Box BoardOnScreen() const {
        const std::string& id = orvo::Orvo::GetSystem<orvo::LevelSystem>()->CurrentLevel()->ID();
        const house::HouseLayout* layout = nullptr;
        // The level names its house by id, so the layout is found through the content's record. If
        // no record matches, the layout stays null and the box comes back empty.
        for (const house::LevelRecord& record : content->levels)
            if (record.id == id) layout = content->FindHouse(record.house);
        Box box;
        if (!layout) return box;
        const engine::Camera* camera = MainCamera();
        // The three bits of the counter pick the sides: 1 for x, 2 for height, 4 for depth. Corner
        // 5, for instance, is the far x on the floor at the far depth. All eight are projected
        // because the camera's angle decides which of them end up outermost.
        for (int corner = 0; corner < 8; ++corner) {
            // Cells are centred on whole numbers, so the board reaches half a cell beyond the
            // first and last: a width of 6 spans -0.5 to 5.5.
            const glm::vec3 p((corner & 1) ? static_cast<float>(layout->width) - 0.5f : -0.5f,
                              (corner & 2) ? house::LevelTuning::BoardHeight : 0.0f,
                              (corner & 4) ? static_cast<float>(layout->height) - 0.5f : -0.5f);
            box.Add(glm::vec2(camera->WorldToScreenPoint(p)));
        }
        return box;
    }

    // The current level's house under its roof, in pixels: the walls and the roof up to its
    // ridge, in the middle, with the chimney.
    Box HouseOnScreen() const {
        const std::string& id = orvo::Orvo::GetSystem<orvo::LevelSystem>()->CurrentLevel()->ID();
        const house::HouseLayout* layout = nullptr;
        for (const house::LevelRecord& record : content->levels)
            if (record.id == id) layout = content->FindHouse(record.house);
        Box box;
        if (!layout) return box;
        const engine::Camera* camera = MainCamera();
        const float w = static_cast<float>(layout->width), h = static_cast<float>(layout->height);
        // Two blocks stand in for the house, since a single one at full height would count the
        // empty air behind the ridge. The tall one stops at the middle of the depth, the low one
        // runs to the back wall: with a depth of 7 they end at 3 and at 6.5.
        for (const auto& [top, back] : {std::pair(layout->roof.height + 0.3f, (h - 1) / 2), std::pair(1.2f, h - 0.5f)})
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p((corner & 1) ? w - 0.5f : -0.5f, (corner & 2) ? top : 0.0f,
                                  (corner & 4) ? back : -0.5f);
                box.Add(glm::vec2(camera->WorldToScreenPoint(p)));
            }
        return box;
    }

    // The intro card and the level panel, in pixels (origin bottom-left).
    static Box TopCards(glm::vec2 screen) {
        const float scale = house::ScreenLayout::Scale(screen);
        // Takes whichever reaches lower, the intro card at its teaching height or the level panel.
        // The panel is placed by its centre, so only half its height is added.
        const float below = std::max(house::LevelTuning::IntroCardTop + house::LevelTuning::IntroCardTeachHeight,
                                     house::ScreenLayout::LevelPanelTop + house::ScreenLayout::LevelPanelSize.y / 2);
        const float halfWidth = std::max(house::LevelTuning::IntroCardWidth, house::ScreenLayout::LevelPanelSize.x) / 2;
        Box box;
        // The box starts at the screen's top edge, so the gap above the cards counts as taken too.
        // Layout distances run downwards and are unscaled, hence the multiplication and the
        // subtraction from the screen's height.
        box.Add({screen.x / 2 - halfWidth * scale, screen.y});
        box.Add({screen.x / 2 + halfWidth * scale, screen.y - below * scale});
        return box;
    }
};

struct Shape {
    int width;
    int height;
};

// Joins the fixture to a parameter, so each TEST_P below runs once for every shape listed in the
// instantiation.
class ScreenShapes : public ScreenShapeTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(ScreenShapes, TheBoardSitsBetweenTheCardsAndTheTrayAndTheBotWins) {
    const Shape shape = GetParam();
    Boot(shape.width, shape.height);
    ASSERT_TRUE(RunUntilReady());
    const glm::vec2 screen(static_cast<float>(shape.width), static_cast<float>(shape.height));
    const engine::Camera* camera = MainCamera();
    ASSERT_NE(camera, nullptr);

    const Box board = BoardOnScreen();
    EXPECT_GE(board.min.x, 0);
    EXPECT_LE(board.max.x, screen.x);
    EXPECT_FALSE(board.Overlaps(TopCards(screen))) << "board top " << board.max.y;
    // The garden's bushes: the environment's trees.
    const auto* garden = engine::FindObjectOfType<house::Environment>();
    ASSERT_NE(garden, nullptr);
    int bushes = 0;
    for (int i = 0; i < garden->transform().childCount(); ++i) {
        // The crown is centred 0.55 above the bush's own position. Its two upper corners are
        // enough, because the cards come down from the top and would meet those first.
        const glm::vec3 crown = garden->transform().GetChild(i)->position() + glm::vec3(0, 0.55f, 0);
        Box box;
        for (const glm::vec3 d : {glm::vec3(-0.23f, 0.23f, 0), glm::vec3(0.23f, 0.23f, 0)})
            box.Add(glm::vec2(camera->WorldToScreenPoint(crown + d)));
        EXPECT_FALSE(box.Overlaps(TopCards(screen))) << "a bush's crown reaches to " << box.max.y;
        ++bushes;
    }
    // Every child of the garden is taken for a bush, so another kind of child would change this
    // count. Without the count, a garden with no children would pass the loop unchecked.
    EXPECT_EQ(bushes, 4);
    auto* tray = engine::FindObjectOfType<house::RoomSlider>();
    ASSERT_NE(tray, nullptr);
    ASSERT_FALSE(tray->RoomList().empty());
    for (const auto& room : tray->RoomList()) {
        // A room is judged by the one point of its position, not by its whole outline.
        const glm::vec2 at(camera->WorldToScreenPoint(room->transform().position()));
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, board.min.y) << "a tray room stands in the board's rows";
    }
    const glm::vec2 first(camera->WorldToScreenPoint(tray->RoomList().front()->transform().position()));
    // The first room keeps more than 12% of the shorter side from the left edge: 64.8 pixels on
    // 540x960, 129.6 on 1920x1080.
    EXPECT_GT(first.x, 0.12f * std::min(screen.x, screen.y));

    std::vector<std::string> lines;
    house::AutoPlayer bot = Bot();
    // The bot plays last, because the measurements above belong to the first level as it stands
    // before any move. Its latest line is kept to explain a failure.
    const house::AutoplayResult result = bot.Play(3, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(result.won, 3) << (lines.empty() ? std::string() : lines.back());
}

// The camera's swing ends on the finished house, roof and all, where the won window's card and its
// next button leave it room.
TEST_P(ScreenShapes, TheFinishedHouseStandsClearOfTheWonCardAndItsButton) {
    const Shape shape = GetParam();
    Boot(shape.width, shape.height);
    ASSERT_TRUE(RunUntilReady());
    const glm::vec2 screen(static_cast<float>(shape.width), static_cast<float>(shape.height));
    Box finished;
    house::AutoPlayer bot = Bot({}, [&] {
        runtime().Step();
        // The box is inside out only until it is filled, so the house is measured once, on the
        // first frame that counts as won, and later frames leave it alone.
        if (finished.max.x < finished.min.x && orvo::Orvo::GetSystem<orvo::GameStateSystem>()->IsGameWon())
            finished = HouseOnScreen();
    });
    const house::AutoplayResult result = bot.Play(1, [](const std::string&) {});
    ASSERT_EQ(result.won, 1);
    // An untouched box would pass the overlap checks below, so it has to be shown first that the
    // measurement took place.
    ASSERT_LT(finished.min.x, finished.max.x) << "the level was never won";
    EXPECT_GE(finished.min.x, 0);
    EXPECT_LE(finished.max.x, screen.x);
    EXPECT_GE(finished.min.y, 0);
    EXPECT_LE(finished.max.y, screen.y);
    const float scale = house::ScreenLayout::Scale(screen);
    using L = house::ScreenLayout;
    Box card;
    card.Add({screen.x / 2 - L::ResultCardSize.x / 2 * scale, screen.y - L::ResultCardTop * scale});
    card.Add(
        {screen.x / 2 + L::ResultCardSize.x / 2 * scale, screen.y - (L::ResultCardTop + L::ResultCardSize.y) * scale});
    Box next;
    // The button is placed by its centre and measured up from the bottom edge, while the card
    // above is placed by its top and measured down from the top edge, hence the different sums.
    next.Add({screen.x / 2 - L::ResultButtonSize.x / 2 * scale,
              (L::ResultButtonBottom - L::ResultButtonSize.y / 2) * scale});
    next.Add({screen.x / 2 + L::ResultButtonSize.x / 2 * scale,
              (L::ResultButtonBottom + L::ResultButtonSize.y / 2) * scale});
    EXPECT_FALSE(finished.Overlaps(card)) << "house top " << finished.max.y << ", card bottom " << card.min.y;
    EXPECT_FALSE(finished.Overlaps(next)) << "house bottom " << finished.min.y << ", button top " << next.max.y;
}

// On the portrait phone the content's placements are the design: the swing ends on the house's
// closing height, depth and turn, with the level camera's x and scale.
TEST_F(ScreenShapeTest, ThePortraitReferenceEndsOnTheContentsClosingView) {
    Boot(540, 960);
    ASSERT_TRUE(RunUntilReady());
    const house::LevelRecord& level = content->levels.at(1);
    const house::HouseLayout& layout = *content->FindHouse(level.house);
    bool won = false;
    house::AutoPlayer bot = Bot({}, [&] {
        runtime().Step();
        // Only the first won frame is compared; the flag keeps later frames, when the camera may
        // have moved on, out of the check.
        if (won || !orvo::Orvo::GetSystem<orvo::GameStateSystem>()->IsGameWon()) return;
        won = true;
        const engine::Camera* camera = MainCamera();
        const glm::vec3 at = camera->transform().position();
        EXPECT_NEAR(at.x, level.camera.pos.x, 1e-3f);
        EXPECT_NEAR(at.y, layout.closingCamera.pos.y, 1e-3f);
        EXPECT_NEAR(at.z, layout.closingCamera.pos.z, 1e-3f);
        EXPECT_NEAR(camera->orthographicSize(), level.camera.orthoSize, 1e-3f);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        // The tolerance of 1e-5 allows a turn of about half a degree, since the dot is the cosine
        // of half the angle between them.
        EXPECT_NEAR(std::abs(glm::dot(camera->transform().rotation(), engine::QuatFromEuler(layout.closingCamera.rot))),
                    1, 1e-5f);
    });
    EXPECT_EQ(bot.Play(1, [](const std::string&) {}).won, 1);
    // The comparisons sit inside the callback, so without this the test could pass without having
    // made any.
    EXPECT_TRUE(won);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapes,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 2400}, Shape{1536, 2048}, Shape{2048, 1536},
                                           Shape{1280, 720}, Shape{1920, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             // Names each run after its size, such as 1080x2400. Test names may
                             // hold no spaces or punctuation, so the two numbers are joined with a
                             // letter.
                             return fmt::format("{}x{}", shape.param.width, shape.param.height);
                         });

TEST_F(ScreenShapeTest, TurningTheScreenWhileARoomIsHeldKeepsItUnderTheFingerAndTheLevelWins) {
    Boot(1080, 1920);
    ASSERT_TRUE(RunUntilReady());
    bool turned = false;
    engine::Ref<house::Room> held;
    house::AutoPlayer bot = Bot({}, [&] {
        runtime().Step();
        const auto* main = engine::FindObjectOfType<house::Main>();
        house::InputHandler* input = main ? main->InputHandler() : nullptr;
        // Waits for the first frame on which a room is really in hand. The main object and its
        // input handler are looked up each frame and may be null early on, which simply means
        // waiting longer.
        if (turned || !input || !input->IsRoomMovementActive() || !input->CachedRoom()) return;
        held = input->CachedRoom();
        // The size changes inside the bot's own step, between two of its moves of the finger, so
        // the drag under way has to be finished on the new screen.
        Restart({.screenWidth = 1920, .screenHeight = 1080});
        turned = true;
    });
    std::vector<std::string> lines;
    const house::AutoplayResult result = bot.Play(1, [&](const std::string& line) { lines.push_back(line); });
    // If the bot never held a room, the level would be won without any turn and the rest would
    // prove nothing.
    ASSERT_TRUE(turned) << "no room was ever held";
    EXPECT_EQ(result.won, 1) << (lines.empty() ? std::string() : lines.back());
    EXPECT_EQ(engine::Application::screenWidth(), 1920);
    // The camera now frames the board for the landscape screen.
    const Box board = BoardOnScreen();
    EXPECT_FALSE(board.Overlaps(TopCards({1920, 1080})));
}

// The sequence that began on one screen ends on the other where it would have ended there: at the
// house's closing view, in the same time, with the level won.
TEST_F(ScreenShapeTest, TurningTheScreenDuringTheEndSequenceEndsItWhereItWouldHave) {
    // What is compared between the two runs: the time from the house's completion to the win, and
    // the camera's place, turn and scale on the frame of the win.
    struct Run {
        double wonAt = 0;
        glm::vec3 cameraAt{0};
        glm::quat cameraTurn{1, 0, 0, 0};
        float orthoSize = 0;
    };
    // Plays one level and records its end. Both runs go through this same code, so the turn and
    // the screen they start on are the only differences between them.
    const auto play = [this](bool turn) {
        Run run;
        bool turned = false;
        // A negative time means completion has not been seen yet.
        double completedAt = -1;
        house::AutoPlayer bot = Bot({}, [&] {
            runtime().Step();
            const auto* main = engine::FindObjectOfType<house::Main>();
            const bool completed = main && main->RoomManager() && main->RoomManager()->Completed();
            if (completed && completedAt < 0) completedAt = engine::Time::time();
            auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
            if (completed && run.wonAt == 0 && game->IsGameWon()) {
                // Taken relative to completion, so the time the bot spent on its moves does not
                // enter the comparison.
                run.wonAt = engine::Time::time() - completedAt;
                run.cameraAt = MainCamera()->transform().position();
                run.cameraTurn = MainCamera()->transform().rotation();
                run.orthoSize = MainCamera()->orthographicSize();
            }
            // Half-way through the camera's swing.
            if (turn && !turned && completed && engine::Time::time() - completedAt >= 0.5) {
                Restart({.screenWidth = 1920, .screenHeight = 1080});
                turned = true;
            }
        });
        const house::AutoplayResult result = bot.Play(1, [](const std::string&) {});
        EXPECT_EQ(result.won, 1);
        // Holds both ways: the plain run must not have turned, and the other must have done so
        // before its end.
        EXPECT_EQ(turned, turn);
        return run;
    };
    Boot(1920, 1080);
    ASSERT_TRUE(RunUntilReady());
    // The landscape run without a turn comes first and supplies the expected values; the portrait
    // run has to arrive at the same ones.
    const Run still = play(false);
    NewProcess();
    Boot(1080, 1920);
    ASSERT_TRUE(RunUntilReady());
    // The same level again on a fresh save, turned to the landscape screen mid-sequence.
    const Run turned = play(true);
    // The tolerance is far shorter than a frame, so a win even one frame early or late would fail.
    EXPECT_NEAR(turned.wonAt, still.wonAt, 1e-6);
    EXPECT_NEAR(turned.cameraAt.x, still.cameraAt.x, 1e-3f);
    EXPECT_NEAR(turned.cameraAt.y, still.cameraAt.y, 1e-3f);
    EXPECT_NEAR(turned.cameraAt.z, still.cameraAt.z, 1e-3f);
    // No absolute value here, so the two turns must agree in sign as well as in direction.
    EXPECT_NEAR(glm::dot(turned.cameraTurn, still.cameraTurn), 1, 1e-5f);
    EXPECT_NEAR(turned.orthoSize, still.orthoSize, 1e-3f);
}

}  // namespace
