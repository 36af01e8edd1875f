// Test entry point: every test runs in a fresh engine context.
#include <gtest/gtest.h>

#include "support/WorldTest.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::FreshContextPerTest);
    return RUN_ALL_TESTS();
}
