// One context per world: state made on first use, contexts one after the other and side by side,
// teardown before the state goes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace {

using engine::Context;

struct Counter {
    int value = 0;
};

// The Noisy destructor takes no arguments, so it reaches the test's list through this pointer. It
// must point to a live list whenever a Noisy is destroyed.
std::vector<std::string>* journal = nullptr;

struct Noisy {
    std::string name;
    ~Noisy() { journal->push_back("freed " + name); }
};

TEST(Context, StateIsMadeOnFirstUseAndBelongsToItsContext) {
    Context outer;
    engine::ContextState<Counter>().value = 3;
    {
        Context inner;
        EXPECT_EQ(&Context::Current(), &inner);
        // Find only looks and makes nothing, so this has to come before the ContextState call
        // below, which creates the Counter with value 0.
        EXPECT_EQ(inner.Find<Counter>(), nullptr);
        EXPECT_EQ(engine::ContextState<Counter>().value, 0);
        engine::ContextState<Counter>().value = 5;
    }
    EXPECT_EQ(&Context::Current(), &outer);
    EXPECT_EQ(engine::ContextState<Counter>().value, 3);
}

TEST(Context, TwoRuntimesSideBySideKeepTheirOwnWorlds) {
    engine::HeadlessRuntime game({.screenWidth = 540, .screenHeight = 960});
    engine::SceneObject::Create("in the game");
    engine::HeadlessRuntime solver({.screenWidth = 100, .screenHeight = 100});
    EXPECT_EQ(engine::Application::screenWidth(), 100);
    // The solver was made last and is the current context, so its 3 frames must leave the game's
    // count at 0.
    solver.RunFrames(3);
    {
        Context::Scope scope(game.context());
        EXPECT_EQ(engine::Application::screenWidth(), 540);
        EXPECT_EQ(engine::Time::frameCount(), 0);
    }
    game.RunFrames(2);
    EXPECT_EQ(engine::Time::frameCount(), 3) << "stepping the game leaves the current context as it was";
    Context::Scope scope(game.context());
    EXPECT_EQ(engine::Time::frameCount(), 2);
}

TEST(Context, TeardownHooksRunWhileEveryPieceOfStateStandsThenStateGoesNewestFirst) {
    std::vector<std::string> lines;
    journal = &lines;
    {
        // The inner block ends the context's life before journal is cleared and lines is compared,
        // so the destructors can still write.
        Context context;
        context.Get<Noisy>().name = "first";
        context.OnTeardown([&] {
            lines.push_back(context.Find<Noisy>() ? "hook sees the state" : "hook too late");
            // State first made during teardown is freed with the rest.
            context.Get<Counter>().value = 1;
        });
        // State is kept per type, so a derived type gets its own slot beside Noisy. Its destructor
        // runs Noisy's, which logs the name it was given.
        struct Second : Noisy {};
        context.Get<Second>().name = "second";
    }
    journal = nullptr;
    EXPECT_EQ(lines, (std::vector<std::string>{"hook sees the state", "freed second", "freed first"}));
}

// More state types than the context keeps in its own table: the later ones take the slow path and
// must behave the same.
template <int N>
struct Numbered {
    // No N in the sequence is -1, so state that was made but never set fails AllHold.
    int value = -1;
};

template <int... N>
void SetAll(std::integer_sequence<int, N...>) {
    ((engine::ContextState<Numbered<N>>().value = N), ...);
}
template <int... N>
bool AllHold(const Context& context, std::integer_sequence<int, N...>) {
    // The null check comes first and short-circuits, so a type with no state yields false instead
    // of a null dereference.
    return ((context.Find<Numbered<N>>() && context.Find<Numbered<N>>()->value == N) && ...);
}
template <int... N>
bool NoneMade(const Context& context, std::integer_sequence<int, N...>) {
    return ((context.Find<Numbered<N>>() == nullptr) && ...);
}

TEST(Context, StateOfManyTypesStaysApartPerTypeAndPerContext) {
    constexpr auto kTypes = std::make_integer_sequence<int, 600>{};
    Context first;
    SetAll(kTypes);
    {
        Context second;
        EXPECT_TRUE(NoneMade(second, kTypes));
        SetAll(kTypes);
        EXPECT_TRUE(AllHold(second, kTypes));
        // Changes the last and first types in the second context only. Had either slot been
        // shared, the first would now hold 7 for 599 or 8 for 0, and AllHold below would fail.
        engine::ContextState<Numbered<599>>().value = 7;
        engine::ContextState<Numbered<0>>().value = 8;
    }
    EXPECT_TRUE(AllHold(first, kTypes));
    // With second gone, first is current again, so both lookups must reach the same object.
    EXPECT_EQ(&engine::ContextState<Numbered<599>>(), first.Find<Numbered<599>>());
}

TEST(Context, EachContextHasItsOwnSerial) {
    Context a;
    const uint32_t first = a.serial();
    // Both contexts are alive here, so the serials are compared while neither could have been
    // given up.
    Context b;
    EXPECT_NE(b.serial(), first);
}

}  // namespace
