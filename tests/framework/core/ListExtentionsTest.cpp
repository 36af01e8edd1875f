// Random picks, copies, and handing cached pool copies back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/World.h"
#include "framework/core/ListExtentions.h"
#include "support/WorldTest.h"

namespace {

using orvo::ListExtentions;
using ListExtentionsTest = testing_support::WorldTest;

TEST_F(ListExtentionsTest, GetRandomDrawsEveryPositionAndReportsIt) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    std::map<int, int> drawn;
    for (int i = 0; i < 400; ++i) {
        int index = -1;
        // The pick comes back as a reference into the list. Comparing addresses shows both that
        // nothing was copied and that the reported index belongs to this element.
        std::string& picked = ListExtentions::GetRandom(list, index);
        ASSERT_EQ(&picked, &list[static_cast<size_t>(index)]);
        ++drawn[index];
    }
    ASSERT_EQ(drawn.size(), 4u);
    // The spread of each count is about 9 around 100, so a fair draw practically never falls to
    // 50.
    for (auto [index, count] : drawn) EXPECT_GT(count, 50) << index;  // 100 expected each
    std::array<int, 3> array{5, 6, 7};
    for (int i = 0; i < 50; ++i) {
        // The overload without an index, on a fixed-size array.
        int picked = ListExtentions::GetRandom(array);
        EXPECT_TRUE(picked >= 5 && picked <= 7);
    }
}

TEST_F(ListExtentionsTest, GetRandomFollowsTheEngineSeed) {
    std::vector<int> list{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto draws = [&] {
        std::vector<int> out;
        out.reserve(10);
        for (int i = 0; i < 10; ++i) out.push_back(ListExtentions::GetRandom(list));
        return out;
    };
    // Picks come from the engine's shared generator, so seeding it again before the second run
    // must repeat all ten. Without the second call the draws would just go on along the sequence.
    engine::Random::SetSeed(11);
    auto first = draws();
    engine::Random::SetSeed(11);
    EXPECT_EQ(draws(), first);
}

TEST_F(ListExtentionsTest, ExcludedPositionsAreNeverDrawn) {
    const std::vector<char> list{'a', 'b', 'c', 'd', 'e'};
    const std::vector<int> excluded{0, 3, 3, 9, -1};  // repeats and outside positions do nothing
    std::map<char, int> drawn;
    for (int i = 0; i < 300; ++i) {
        // Starts at an invalid position, so a call that failed to set it is caught by the check
        // for 0 or more.
        int filteredIndex = -1;
        // The reported index counts within what is left, not within the list: 'e' sits at position
        // 4 of the list but is reported as 2.
        char picked = ListExtentions::GetRandom(list, excluded, filteredIndex);
        // The position within the remaining selection b, c, e.
        const std::vector<char> remaining{'b', 'c', 'e'};
        ASSERT_GE(filteredIndex, 0);
        ASSERT_LT(filteredIndex, 3);
        EXPECT_EQ(picked, remaining[static_cast<size_t>(filteredIndex)]);
        ++drawn[picked];
    }
    // All three remaining letters must turn up, so the exclusion does not cut off more than it was
    // given.
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn.count('a') + drawn.count('d'), 0u);
}

TEST_F(ListExtentionsTest, NothingToDrawIsAnError) {
    std::vector<int> empty;
    int index;
    EXPECT_THROW(ListExtentions::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(ListExtentions::GetRandom(empty, index), std::out_of_range);
    EXPECT_THROW(ListExtentions::GetRandomAndRemove(empty), std::out_of_range);
    std::vector<int> two{1, 2};
    // Excluding both positions leaves nothing to draw, which fails in the same way as an empty
    // list.
    EXPECT_THROW(ListExtentions::GetRandom(two, std::vector<int>{1, 0}), std::out_of_range);
}

TEST_F(ListExtentionsTest, GetRandomAndRemoveTakesOutExactlyThePick) {
    // Elements that can only be moved: the pick has to be moved out of the list before its slot is
    // erased, and a non-null result shows that it was.
    std::vector<std::unique_ptr<int>> list;
    list.reserve(5);
    for (int i = 0; i < 5; ++i) list.push_back(std::make_unique<int>(i));
    std::vector<int> taken;
    while (!list.empty()) {
        std::unique_ptr<int> picked = ListExtentions::GetRandomAndRemove(list);
        ASSERT_TRUE(picked);
        taken.push_back(*picked);
        // The list starts in ascending order, so filling the gap with the last element would show:
        // taking 1 out of 0 1 2 3 4 that way leaves 0 4 2 3.
        for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(*list[i - 1], *list[i]);  // order kept
    }
    // Picks come in random order. Sorted, they must be 0 to 4 once each, so nothing was lost or
    // handed out twice.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 4}));
}

// An element that can copy itself from behind a base pointer, which a unique_ptr can't do by
// itself.
struct Shape {
    virtual ~Shape() = default;
    virtual std::unique_ptr<Shape> Clone() const { return std::make_unique<Shape>(*this); }
    int size = 0;
};

TEST_F(ListExtentionsTest, ClonesAreIndependent) {
    std::vector<int> list{1, 2, 3};
    auto copy = ListExtentions::Clone(list);
    copy[0] = 9;
    EXPECT_EQ(list[0], 1);
    std::array<int, 2> array{4, 5};
    EXPECT_EQ(ListExtentions::Clone(array), array);

    std::vector<std::unique_ptr<Shape>> shapes;
    shapes.push_back(std::make_unique<Shape>());
    // A null entry must keep its place in the copy as null, not be dropped or dereferenced.
    shapes.push_back(nullptr);
    shapes[0]->size = 3;
    auto deep = ListExtentions::DeepClone(shapes);
    ASSERT_EQ(deep.size(), 2u);
    ASSERT_TRUE(deep[0]);
    // A different object with the same size: the pointee was copied, not the pointer.
    EXPECT_NE(deep[0].get(), shapes[0].get());
    EXPECT_EQ(deep[0]->size, 3);
    EXPECT_FALSE(deep[1]);
}

// ---- handing cached copies back to the pool ----

class Coin : public engine::Component, public engine::IPoolable {
public:
    // Shared by all coins, because the pool makes the copies and the test can't hand each one a
    // journal. OnDespawn dereferences it unchecked, so a test sets it before the first coin is
    // despawned and clears it at the end, as the vector is a local of that test.
    static inline std::vector<std::string>* despawned = nullptr;
    // Null for an ordinary coin. When set, the coin adds itself to this list as it is despawned.
    std::vector<Coin*>* cache = nullptr;
    void OnDespawn() override {
        despawned->push_back(name());
        if (cache) cache->push_back(this);  // a hook that touches the list being emptied
    }
};

engine::Template CoinTemplate() {
    return engine::Template::Make<Coin>("Coin", [](engine::SceneObject& root) { root.AddComponent<Coin>(); });
}

TEST_F(ListExtentionsTest, DespawnCachedListReturnsEveryCopyInOrderAndEmptiesTheList) {
    std::vector<std::string> despawned;
    Coin::despawned = &despawned;
    const engine::Template coin = CoinTemplate();
    std::vector<engine::SceneObject*> cache;
    for (const char* name : {"first", "second", "third"}) {
        engine::SceneObject* copy = engine::ObjectPool::Spawn(coin);
        // The copies are otherwise alike; distinct names make the order of the despawns readable
        // in the journal.
        copy->SetName(name);
        cache.push_back(copy);
    }
    ListExtentions::DespawnCachedList(cache);
    EXPECT_TRUE(cache.empty());
    EXPECT_EQ(despawned, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(engine::ObjectPool::FreeCount(coin), 3);
    Coin::despawned = nullptr;
}

// The list may hold Refs or plain component pointers as well as objects; in either case the copy
// that goes back to the pool is the object carrying the component.
TEST_F(ListExtentionsTest, DespawnCachedListTakesComponentsAndRefsAndSkipsTheDestroyed) {
    std::vector<std::string> despawned;
    Coin::despawned = &despawned;
    const engine::Template coin = CoinTemplate();
    std::vector<engine::Ref<Coin>> refs;
    refs.reserve(3);
    for (int i = 0; i < 3; ++i) refs.emplace_back(engine::ObjectPool::Spawn(coin)->GetComponent<Coin>());
    // One of the three copies is destroyed behind the list's back, and a frame runs so that it is
    // really gone. Its entry must be passed over, which leaves 2 free copies, not 3.
    engine::Destroy(&refs[1]->sceneObject());
    runtime().Step();
    ListExtentions::DespawnCachedList(refs);
    EXPECT_TRUE(refs.empty());
    EXPECT_EQ(engine::ObjectPool::FreeCount(coin), 2);

    std::vector<Coin*> coins{engine::ObjectPool::Spawn(coin)->GetComponent<Coin>()};
    ListExtentions::DespawnCachedList(coins);
    EXPECT_TRUE(coins.empty());
    EXPECT_EQ(engine::ObjectPool::FreeCount(coin), 2);  // one reused from the free list, one returned
    Coin::despawned = nullptr;
}

TEST_F(ListExtentionsTest, DespawnCachedListOfAnEmptyListDoesNothing) {
    // Capturing starts before the call, so even a warning about the empty list would fail the
    // test.
    engine::LogCapture log;
    std::vector<engine::SceneObject*> cache;
    ListExtentions::DespawnCachedList(cache);
    EXPECT_TRUE(cache.empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ListExtentionsTest, DespawnCachedListKeepsWhatAHookAddsMeanwhile) {
    std::vector<std::string> despawned;
    Coin::despawned = &despawned;
    const engine::Template coin = CoinTemplate();
    std::vector<Coin*> cache;
    Coin* first = engine::ObjectPool::Spawn(coin)->GetComponent<Coin>();
    // The coin points back at the very list that holds it, so its despawn hook appends to the list
    // while DespawnCachedList is still working. Walking that vector directly would be unsafe,
    // since push_back may move its elements.
    first->cache = &cache;
    cache.push_back(first);
    ListExtentions::DespawnCachedList(cache);
    // The hook ran with the list already empty; what it added stays, nothing is lost or doubled.
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache[0], first);
    // The entry added by the hook is not handled in the same call, otherwise the coin would be
    // despawned again.
    EXPECT_EQ(despawned.size(), 1u);
    Coin::despawned = nullptr;
}

}  // namespace
