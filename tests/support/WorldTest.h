// Fixture that gives every test a fresh world: a headless runtime with a context of its own,
// stepping 1/60 s frames, and a data folder of its own that is removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "backends/headless/HeadlessRuntime.h"

namespace testing_support {

std::filesystem::path MakeTempFolder();

// A fresh context for every test, fixture or not, so no test sees another's state.
class FreshContextPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override;
    void OnTestEnd(const ::testing::TestInfo&) override;

private:
    std::unique_ptr<engine::Context> _context;
};

class WorldTest : public ::testing::Test {
protected:
    // The runtime (and with it the context) is made here, before the members of a derived
    // fixture, so those may log, capture the log or make objects.
    WorldTest();
    ~WorldTest() override;

    engine::HeadlessRuntime& runtime() { return *_runtime; }
    const std::filesystem::path& dataFolder() const { return _dataFolder; }
    // Reports other settings (screen, device) into the same world; the data folder stays.
    void Restart(engine::HeadlessSettings settings);
    // Everything in memory is gone, the data folder stays: the next run of the program.
    void NewProcess(engine::HeadlessSettings settings = {});

private:
    std::filesystem::path _dataFolder;
    std::unique_ptr<engine::HeadlessRuntime> _runtime;
};

}  // namespace testing_support
