// A fixture with the whole game booted from the shipped content: scripted fingers installed, the
// game's scenes registered and the start-up scene loading, and a bot to play it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "game/assembly/AutoPlayer.h"
#include "game/assembly/GameSetup.h"
#include "game/content/ContentLoader.h"
#include "game/house/Main.h"
#include "support/WorldTest.h"

namespace testing_support {

class BootedGame : public WorldTest {
protected:
    // Loads the content and starts the game on the runtime's screen as it is now.
    void Boot(const house::GameSetup::Options& options = {}) {
        const auto root = std::filesystem::path(HOUSE_SOURCE_DIR);
        house::ContentLoadResult loaded = house::ContentLoader::Load(root / "content");
        ASSERT_TRUE(loaded.Ok()) << loaded.problems.front().ToString();
        content = std::make_shared<const house::GameContent>(std::move(*loaded.content));
        fingers = std::make_shared<engine::ScriptedFingerSource>();
        engine::Gestures::SetSource(fingers);
        house::GameSetup::Register(content, options);
        engine::SceneManager::LoadScene(house::GameSetup::StartScene);
    }

    bool RunUntilReady() {
        return runtime().RunUntil(
            [] {
                auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
                return engine::FindObjectOfType<house::Main>() &&
                       dynamic_cast<orvo::GameReadyState*>(game->CurrentGameState()) != nullptr;
            },
            30);
    }

    // A bot stepping frames through `step` (one frame of the runtime when none is given).
    house::AutoPlayer Bot(house::AutoPlayer::Settings settings = {}, std::function<void()> step = {}) {
        if (!step) step = [this] { runtime().Step(); };
        return house::AutoPlayer(content, fingers, std::move(step), settings);
    }

    std::shared_ptr<const house::GameContent> content;
    std::shared_ptr<engine::ScriptedFingerSource> fingers;
};

}  // namespace testing_support
