// The game booted with a start level and a log level from the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "ShippedGame.h"
#include "engine/core/Log.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "game/assembly/GameSetup.h"
#include "support/WorldTest.h"

namespace {

// Fixture that only loads the shipped content. It leaves the boot to the tests, since each passes
// its own start options.
class GameStartTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        content = testing_support::LoadContent(testing_support::ShippedContentFolder());
        ASSERT_TRUE(content);
    }

    bool RunUntilReady() { return testing_support::RunUntilLevelReady(runtime()); }

    std::shared_ptr<const house::GameContent> content;
};

TEST_F(GameStartTest, AStartLevelReplacesTheSavedProgressBeforeTheFirstLoad) {
    const int past = static_cast<int>(content->levels.size()) + 1;  // the second record of the loop
    // One number within the list and one beyond its end. With ten records, past would be 11, a
    // number that has no record of its own.
    for (const int number : {3, past}) {
        SCOPED_TRACE(number);
        house::GameSetup::Boot(content, {.startLevel = number});
        ASSERT_TRUE(RunUntilReady());
        auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
        EXPECT_EQ(levels->HighestLevelNumber(), number);
        // The record is worked out from the number, because past the end of the list the two
        // differ.
        const int index = orvo::LevelSystem::IndexForLevelNumber(number, content->levels.size());
        EXPECT_EQ(levels->CurrentLevel()->ID(), content->levels[static_cast<size_t>(index)].id);
        // Ends this boot so that the next number starts with new systems.
        NewProcess();
    }
    // Needs no running game: the mapping uses only the number and the count of records.
    EXPECT_EQ(orvo::LevelSystem::IndexForLevelNumber(past, content->levels.size()),
              orvo::LevelSystem::LOOP_LEVEL_INDEX + 1);
}

TEST_F(GameStartTest, ALogLevelReplacesTheSettingsFilter) {
    house::GameSetup::Boot(content, {.logFilter = engine::LogType::Warning});
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(engine::Log::Filter(), engine::LogType::Warning);
    // The filter is a threshold: plain messages fall below Warning and are dropped, while errors
    // lie above it and pass.
    EXPECT_FALSE(engine::Log::Passes(engine::LogType::Log));
    EXPECT_TRUE(engine::Log::Passes(engine::LogType::Error));
}

}  // namespace
