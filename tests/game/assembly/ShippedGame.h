// What the tests that boot the whole game share: the shipped content, and stepping until a level
// waits for its first touch.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/scene/Find.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "game/content/ContentLoader.h"
#include "game/house/Main.h"

namespace testing_support {

inline std::filesystem::path ShippedContentFolder() { return std::filesystem::path(HOUSE_SOURCE_DIR) / "content"; }

// The shipped content, or null with the first problem reported as a failure.
inline std::shared_ptr<const house::GameContent> LoadContent(const std::filesystem::path& folder) {
    house::ContentLoadResult loaded = house::ContentLoader::Load(folder);
    if (!loaded.Ok()) {
        ADD_FAILURE() << loaded.problems.front().ToString();
        return nullptr;
    }
    return std::make_shared<const house::GameContent>(std::move(*loaded.content));
}

// Steps until the level scene is up and the game is ready for the first touch; false after 30 s.
inline bool RunUntilLevelReady(engine::HeadlessRuntime& runtime) {
    return runtime.RunUntil(
        [] {
            auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
            return engine::FindObjectOfType<house::Main>() &&
                   dynamic_cast<orvo::GameReadyState*>(game->CurrentGameState()) != nullptr;
        },
        30);
}

}  // namespace testing_support
