// A person's play in the window: the mouse (SDL's own events, as the window system delivers them)
// lifts level 1's room out of the tray, drags it onto its cells and lets go; the level is won.
// Run under a virtual X server by CTest; skipped where there is no display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include <glm/common.hpp>

#include "backends/sdl/SdlPlatform.h"
#include "engine/core/Application.h"
#include "engine/input/Gestures.h"
#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameStateSystem.h"
#include "game/assembly/GameMoment.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/LevelScene.h"
#include "game/content/ContentLoader.h"
#include "game/content/LevelPuzzle.h"
#include "game/content/LevelSolver.h"
#include "game/house/Room.h"
#include "game/house/RoomManager.h"
#include "game/house/RoomSlider.h"
#include "support/WorldTest.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

std::shared_ptr<const house::GameContent> ShippedContent() {
    house::ContentLoadResult loaded = house::ContentLoader::Load(HOUSE_TEST_CONTENT_DIR);
    if (!loaded.Ok()) return nullptr;
    return std::make_shared<const house::GameContent>(std::move(*loaded.content));
}

// A mouse event at a screen point (pixels from the bottom-left), in window coordinates.
void PushMouse(Uint32 type, glm::vec2 screen) {
    SDL_Event e{};
    e.type = type;
    const int x = static_cast<int>(screen.x), y = kHeight - 1 - static_cast<int>(screen.y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

class MousePlay : public testing_support::WorldTest {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        WorldTest::SetUp();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(MousePlay, TheMouseLiftsDragsAndDropsTheFirstRoomAndTheLevelIsWon) {
    const auto content = ShippedContent();
    ASSERT_TRUE(content);
    const house::LevelPuzzle puzzle(*content, 1);
    const house::SolveResult solution = house::LevelSolver(puzzle).Solve();
    ASSERT_TRUE(solution.solved);
    ASSERT_EQ(solution.steps.size(), 1u);
    const house::SolutionStep& drop = solution.steps.front();
    ASSERT_EQ(drop.placement.turns, 0);  // a drag, no taps

    engine::SdlPlatform platform(
        engine::SdlOptions::Parse({"--windowed", "540x960", "--data-dir", (dataFolder() / "data").string(),
                                   "--content-dir", HOUSE_TEST_CONTENT_DIR}));
    bool won = false, held = false, completed = false;
    platform.Run([&] {
        // However this ends (a failed assertion returns early), the loop ends with it.
        struct QuitAtEnd {
            engine::SdlPlatform& platform;
            ~QuitAtEnd() { platform.Quit(); }
        } quit{platform};
        house::GameSetup::Register(content);
        engine::SceneManager::LoadScene(house::GameSetup::StartScene);
        // Frames until the condition holds, at most `frames` of them.
        auto stepUntil = [&](const std::function<bool()>& condition, int frames) {
            for (int i = 0; i < frames && !condition(); ++i)
                if (!platform.StepFrame()) return false;
            return condition();
        };
        ASSERT_TRUE(stepUntil([] { return house::IsHappening(house::GameMoment::TrayShown); }, 600));
        ASSERT_EQ(engine::Gestures::source(), platform.fingerSource().get());

        const house::RoomSlider* tray = engine::FindObjectOfType<house::RoomSlider>();
        house::Room* room = tray->RoomManager()->RoomList().front().Get();
        const engine::Camera* camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
        const glm::vec2 start(camera->WorldToScreenPoint(room->transform().position()));
        float enter = 0;
        const engine::Ray ray = camera->ScreenPointToRay(start);
        ASSERT_TRUE(engine::Plane().Raycast(ray, enter));
        // A room lifted from the tray hangs this far from the finger's ground point: aim short of
        // its cells by as much.
        const glm::vec3 offset =
            room->transform().position() - ray.GetPoint(enter) + house::LevelTuning::TrayLiftOffset;
        const glm::vec2 target(camera->WorldToScreenPoint(drop.snapPosition - glm::vec3(offset.x, 0, offset.z)));
        const glm::vec2 lifted = start + glm::vec2(0, 80);

        PushMouse(SDL_MOUSEBUTTONDOWN, start);
        platform.StepFrame();
        PushMouse(SDL_MOUSEMOTION, lifted);
        platform.StepFrame();
        for (int i = 1; i <= 20; ++i) {
            PushMouse(SDL_MOUSEMOTION, glm::mix(lifted, target, static_cast<float>(i) / 20));
            platform.StepFrame();
        }
        held = stepUntil([] { return house::IsHappening(house::GameMoment::RoomHeld); }, 300);
        PushMouse(SDL_MOUSEBUTTONUP, target);
        completed = stepUntil([&] { return room->Completed(); }, 300);
        auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
        won = stepUntil([&] { return game->IsGameWon(); }, 900);
    });
    EXPECT_TRUE(held) << "the room never hovered gray over free cells under the mouse";
    EXPECT_TRUE(completed) << "the dropped room did not stand in its place";
    EXPECT_TRUE(won);
}

}  // namespace
