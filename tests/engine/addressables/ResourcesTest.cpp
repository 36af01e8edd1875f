// Releasing unreferenced assets through the releasers that caches add.
#include <gtest/gtest.h>

#include "engine/addressables/Resources.h"
#include "engine/routine/AsyncOperation.h"
#include "support/WorldTest.h"

namespace {

using ResourcesTest = testing_support::WorldTest;

// The tests add releasers, callbacks that report how many assets they let go, and run them through
// UnloadUnusedAssets. The operation it returns is done at once, and the counts of one pass are
// summed.
TEST_F(ResourcesTest, UnloadingRunsEveryReleaserAndCompletes) {
    int first = 0, second = 0;
    engine::Resources::AddUnusedReleaser([&] {
        ++first;
        return size_t{2};
    });
    int id = engine::Resources::AddUnusedReleaser([&] {
        ++second;
        return size_t{3};
    });
    auto operation = engine::Resources::UnloadUnusedAssets();
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(engine::Resources::LastUnloadedCount(), 5u);
    // The next pass runs just the first releaser. Its count of 2 replaces the earlier 2 + 3 = 5
    // and is not added to it.
    engine::Resources::RemoveUnusedReleaser(id);
    engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(engine::Resources::LastUnloadedCount(), 2u);
}

TEST_F(ResourcesTest, AReleaserMayRemoveItselfWhileRunning) {
    int id = 0, calls = 0;
    // The id is captured by reference because it is assigned only after the releaser has been
    // added.
    id = engine::Resources::AddUnusedReleaser([&] {
        ++calls;
        engine::Resources::RemoveUnusedReleaser(id);
        return size_t{0};
    });
    engine::Resources::UnloadUnusedAssets();
    engine::Resources::UnloadUnusedAssets();
    EXPECT_EQ(calls, 1);
}

}  // namespace
