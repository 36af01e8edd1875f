// The assert macro and its handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "support/WorldTest.h"

namespace {

struct Recorded {
    std::string condition;
    std::string message;
    std::string file;
    int line;
};

// A handler is a plain function, so what it records lives here.
std::vector<Recorded>& Failures() {
    static std::vector<Recorded> failures;
    return failures;
}

void Record(const engine::AssertFailure& f) { Failures().push_back({f.condition, f.message, f.file, f.line}); }

class AssertTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Failures().clear();
        _previous = engine::SetAssertHandler(&Record);
    }
    void TearDown() override {
        engine::SetAssertHandler(_previous);
        WorldTest::TearDown();
    }

    std::vector<std::string> Messages() const {
        std::vector<std::string> messages;
        for (const Recorded& r : Failures()) messages.push_back(r.message);
        return messages;
    }

private:
    engine::AssertHandler _previous = nullptr;
};

TEST_F(AssertTest, AFalseConditionReachesTheHandlerWithItsMessageFileAndLine) {
    const int two = 2;
    const int line = __LINE__ + 1;
    HOUSE_ASSERT(two == 3, "two is not three");
    ASSERT_EQ(Failures().size(), 1u);
    EXPECT_EQ(Failures()[0].message, "two is not three");
    EXPECT_EQ(Failures()[0].condition, "two == 3");
    EXPECT_NE(Failures()[0].file.find("AssertTest.cpp"), std::string::npos) << Failures()[0].file;
    EXPECT_EQ(Failures()[0].line, line);
}

TEST_F(AssertTest, ATrueConditionIsEvaluatedOnceAndCallsNothing) {
    int evaluations = 0;
    HOUSE_ASSERT(++evaluations == 1, "counted once");
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(Failures().empty());
}

TEST_F(AssertTest, ReplacingTheHandlerReturnsTheOneBeforeAndNullMeansTheDefault) {
    EXPECT_EQ(engine::SetAssertHandler(nullptr), &Record);
    EXPECT_EQ(engine::SetAssertHandler(&Record), &engine::DefaultAssertHandler);
}

TEST(AssertDeathTest, TheDefaultHandlerPrintsWhereAndWhyThenAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(engine::DefaultAssertHandler({"ready", "not ready yet", "Loader.cpp", 12}),
                 "Loader.cpp:12: assertion failed: not ready yet \\(ready\\)");
}

}  // namespace
