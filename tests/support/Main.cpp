// Test entry point: the console log is quiet unless HOUSE_TEST_LOG is set; tests capture it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetConsoleEnabled(std::getenv("HOUSE_TEST_LOG") != nullptr);
    return RUN_ALL_TESTS();
}
