// Fixture that gives every test a fresh world: every process-wide registry reset, a headless
// runtime stepping 1/60 s frames, and a data folder of its own that is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/ProcessState.h"

namespace testing_support {

std::filesystem::path MakeTempFolder();

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::HeadlessRuntime& runtime() { return *_runtime; }
    const std::filesystem::path& dataFolder() const { return _dataFolder; }
    // Recreates the runtime with other settings (the data folder stays).
    void Restart(engine::HeadlessSettings settings);

private:
    std::filesystem::path _dataFolder;
    std::unique_ptr<engine::HeadlessRuntime> _runtime;
};

}  // namespace testing_support
