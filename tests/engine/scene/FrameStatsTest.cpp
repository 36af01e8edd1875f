// Frame timing: off by default and while the overlay is closed; open, every frame's real delta is
// kept (the newest HISTORY of them) with the time of each part of the last frame.
#include <gtest/gtest.h>

#include "engine/platform/DebugOverlay.h"
#include "engine/scene/FrameStats.h"
#include "support/WorldTest.h"

namespace {

class FrameStatsTest : public testing_support::WorldTest {};

TEST_F(FrameStatsTest, NothingIsRecordedWhileTheOverlayIsClosed) {
    for (int i = 0; i < 5; ++i) runtime().Step();
    EXPECT_FALSE(engine::FrameStats::Get().enabled());
    EXPECT_EQ(engine::FrameStats::Get().Count(), 0u);

    engine::DebugOverlay::Get().SetOpen(true);
    engine::DebugOverlay::Get().Toggle();
    runtime().Step();
    EXPECT_FALSE(engine::DebugOverlay::Get().open());
    EXPECT_EQ(engine::FrameStats::Get().Count(), 0u);
}

TEST_F(FrameStatsTest, AnOpenOverlayRecordsEachFramesDeltaAndParts) {
    engine::DebugOverlay::Get().Toggle();
    runtime().SetFixedDelta(0.25f);
    runtime().Step();
    runtime().SetFixedDelta(0.5f);
    runtime().Step();
    const engine::FrameStats& stats = engine::FrameStats::Get();
    ASSERT_EQ(stats.Count(), 2u);
    EXPECT_FLOAT_EQ(stats.FrameSeconds(0), 0.25f);
    EXPECT_FLOAT_EQ(stats.FrameSeconds(1), 0.5f);
    for (size_t i = 0; i < engine::FrameStats::STEPS; ++i) {
        const auto step = static_cast<engine::FrameStep>(i);
        EXPECT_GE(stats.StepSeconds(step), 0.0) << engine::FrameStepName(step);
        EXPECT_FALSE(engine::FrameStepName(step).empty());
    }
}

TEST_F(FrameStatsTest, TheHistoryKeepsTheNewestFramesOldestFirst) {
    engine::DebugOverlay::Get().SetOpen(true);
    const size_t frames = engine::FrameStats::HISTORY + 7;
    for (size_t i = 0; i < frames; ++i) {
        // Exact binary fractions, so each frame is known by its delta.
        runtime().SetFixedDelta(static_cast<float>(i + 1) / 1024);
        runtime().Step();
    }
    const engine::FrameStats& stats = engine::FrameStats::Get();
    ASSERT_EQ(stats.Count(), engine::FrameStats::HISTORY);
    EXPECT_FLOAT_EQ(stats.FrameSeconds(0), 8.0f / 1024);
    EXPECT_FLOAT_EQ(stats.FrameSeconds(engine::FrameStats::HISTORY - 1), static_cast<float>(frames) / 1024);
    std::array<float, engine::FrameStats::HISTORY> copy{};
    ASSERT_EQ(stats.CopyFrames(copy), engine::FrameStats::HISTORY);
    EXPECT_FLOAT_EQ(copy[0], 8.0f / 1024);
    EXPECT_FLOAT_EQ(copy.back(), static_cast<float>(frames) / 1024);
}

}  // namespace
