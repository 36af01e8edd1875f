// Refs reached through after their target is gone: the assert fires, and the call throws instead
// of handing out a null.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Assert.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

namespace {

// Reaches through live, empty and dead refs and checks both the throw and the number of asserts
// before it. The fixture zeroes this counter and installs a handler that adds to it, then puts the
// previous handler back so that later tests are not affected.
int& AssertCount() {
    static int count = 0;
    return count;
}

// Returns normally, which lets the failed access go on to its throw.
void Count(const engine::AssertFailure& failure) {
    EXPECT_STREQ(failure.message, "Ref used without a live target");
    ++AssertCount();
}

class Probe : public engine::Component {
public:
    int value = 7;
};

class RefTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        AssertCount() = 0;
        _previous = engine::SetAssertHandler(&Count);
    }
    void TearDown() override {
        engine::SetAssertHandler(_previous);
        WorldTest::TearDown();
    }

private:
    engine::AssertHandler _previous = nullptr;
};

TEST_F(RefTest, ALiveTargetIsReachedWithoutAnAssert) {
    engine::Ref<Probe> ref(engine::SceneObject::Create("probe")->AddComponent<Probe>());
    EXPECT_EQ(ref->value, 7);
    EXPECT_EQ((*ref).value, 7);
    EXPECT_EQ(AssertCount(), 0);
}

TEST_F(RefTest, ReachingThroughAnEmptyOrDeadRefAssertsThenThrows) {
    auto* object = engine::SceneObject::Create("probe");
    engine::Ref<Probe> dead(object->AddComponent<Probe>());
    engine::DestroyImmediate(object);
    // One ref lost its target and the other never had one; both must behave the same.
    const engine::Ref<Probe> refs[] = {dead, engine::Ref<Probe>()};
    for (const engine::Ref<Probe>& ref : refs) {
        AssertCount() = 0;
        EXPECT_THROW((void)ref->value, std::logic_error);
        EXPECT_THROW((void)(*ref).value, std::logic_error);
        // Two accesses, one through the arrow and one through the star, give one assert each when
        // asserts are compiled in.
        EXPECT_EQ(AssertCount(), HOUSE_ASSERTS_ENABLED ? 2 : 0);
    }
}

TEST_F(RefTest, TheExceptionNamesTheTypeOfTheTarget) {
    try {
        (void)engine::Ref<Probe>()->value;
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        const std::string what = e.what();
        // A result of 0 from rfind with start 0 means that the text begins with this prefix.
        EXPECT_EQ(what.rfind("A Ref<", 0), 0u) << what;
        // The text between the prefix and "Probe>" goes unchecked, as compilers spell the unnamed
        // namespace differently.
        EXPECT_NE(what.find("Probe> was used without a live target"), std::string::npos) << what;
    }
}

}  // namespace
