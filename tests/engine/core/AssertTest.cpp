// The assert macro and its handler, and the engine's guarded calls: each asserts, then takes the
// path a build without asserts takes, which must leave everything as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Assert.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

namespace {

// Built without asserts, the guarded calls are still checked, but no handler hears of them.
constexpr bool kAssertsOn = HOUSE_ASSERTS_ENABLED;

// What the handler was told, kept as strings of its own so that tests can compare it after the
// handler has returned.
struct Recorded {
    std::string condition;
    std::string message;
    std::string file;
    int line;
};

// A handler is a plain function, so what it records lives here.
std::vector<Recorded>& Failures() {
    // Made on first use and shared by all the tests in the process, which is why SetUp has to
    // empty it.
    static std::vector<Recorded> failures;
    return failures;
}

// Returns instead of aborting, so the guarded call carries on into its fallback path and the test
// can check what that path leaves behind.
void Record(const engine::AssertFailure& f) { Failures().push_back({f.condition, f.message, f.file, f.line}); }

// Runs each test with Record installed as the assert handler, and puts the earlier handler back
// afterwards so that other tests are not affected.
class AssertTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // Emptied after the base set-up and before Record is installed, so the list starts with
        // the test's own failures.
        Failures().clear();
        // SetAssertHandler returns the handler it replaces, which TearDown needs in order to
        // restore it.
        _previous = engine::SetAssertHandler(&Record);
    }
    void TearDown() override {
        // Restored before the world is torn down, so an assert during the teardown goes to the
        // earlier handler and not into the list.
        engine::SetAssertHandler(_previous);
        WorldTest::TearDown();
    }

    // The messages the handler heard: the expected ones, or none where asserts are off.
    static void ExpectAsserted(const std::vector<std::string>& expected) {
        // Compares the complete list, so a missing, additional or reordered failure is noticed
        // too. With asserts off, any entry at all is an error.
        std::vector<std::string> messages;
        for (const Recorded& r : Failures()) messages.push_back(r.message);
        EXPECT_EQ(messages, kAssertsOn ? expected : std::vector<std::string>{});
    }

private:
    engine::AssertHandler _previous = nullptr;
};

TEST_F(AssertTest, AFalseConditionReachesTheHandlerWithItsMessageFileAndLine) {
    if (!kAssertsOn) GTEST_SKIP() << "built without asserts";
    const int two = 2;
    // The macro has to stay on the line directly below this one, or the expected number is wrong.
    const int line = __LINE__ + 1;
    HOUSE_ASSERT(two == 3, "two is not three");
    ASSERT_EQ(Failures().size(), 1u);
    EXPECT_EQ(Failures()[0].message, "two is not three");
    EXPECT_EQ(Failures()[0].condition, "two == 3");
    // Searched for as a part of the string, since the recorded file name may carry a directory
    // path.
    EXPECT_NE(Failures()[0].file.find("AssertTest.cpp"), std::string::npos) << Failures()[0].file;
    EXPECT_EQ(Failures()[0].line, line);
}

TEST_F(AssertTest, ATrueConditionIsEvaluatedOnceAndCallsNothing) {
    if (!kAssertsOn) GTEST_SKIP() << "built without asserts";
    int evaluations = 0;
    // The condition has a side effect on purpose: a macro that expanded it twice would leave the
    // counter at 2.
    HOUSE_ASSERT(++evaluations == 1, "counted once");
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(Failures().empty());
}

TEST_F(AssertTest, ReplacingTheHandlerReturnsTheOneBeforeAndNullMeansTheDefault) {
    EXPECT_EQ(engine::SetAssertHandler(nullptr), &Record);
    // Null put the default handler in place, so that is what this call returns. It also reinstalls
    // Record for the rest of the test.
    EXPECT_EQ(engine::SetAssertHandler(&Record), &engine::DefaultAssertHandler);
}

// Calls the default handler directly and not through the macro, so it also runs where asserts are
// off. Death tests match a regular expression against the error output, hence the escaped
// brackets.
TEST(AssertDeathTest, TheDefaultHandlerPrintsWhereAndWhyThenAborts) {
    // In this style the child process runs the test from the start instead of continuing from a
    // fork, which is more dependable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(engine::DefaultAssertHandler({"ready", "not ready yet", "Loader.cpp", 12}),
                 "Loader.cpp:12: assertion failed: not ready yet \\(ready\\)");
}

TEST_F(AssertTest, PixelsOutsideThePictureReadAsTransparentAndAreNotWritten) {
    engine::Texture2D picture(2, 2);
    // A pixel with a value of its own, so that the picture compared at the end is not uniform.
    picture.SetPixel(1, 1, {9, 9, 9, 9});
    const std::vector<uint8_t> before = picture.pixels();
    // One point just past each of the four sides, and one past the corner.
    const int outside[][2] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}, {2, 2}};
    for (const auto& p : outside) {
        SCOPED_TRACE(::testing::Message() << p[0] << "," << p[1]);
        EXPECT_EQ(picture.GetPixel(p[0], p[1]), (engine::Color32{0, 0, 0, 0}));
        // Opaque white differs from everything in the picture, so a write that landed anywhere
        // would show.
        picture.SetPixel(p[0], p[1], {255, 255, 255, 255});
    }
    EXPECT_EQ(picture.pixels(), before);
    // Each point is read once and written once, so five points give ten failures.
    ExpectAsserted(std::vector<std::string>(2 * std::size(outside), "pixel outside the picture"));
}

TEST_F(AssertTest, ALayerOutsideZeroToThirtyOneKeepsTheLayerItHad) {
    auto* object = engine::SceneObject::Create("object");
    object->SetLayer(5);
    for (int layer : {-1, 32, 100}) object->SetLayer(layer);
    // Still 5: a bad layer is ignored and not clamped to 0 or 31.
    EXPECT_EQ(object->layer(), 5);
    ExpectAsserted(std::vector<std::string>(3, "layers are 0 to 31"));
}

TEST_F(AssertTest, AChildIndexOutOfRangeGivesNull) {
    auto* parent = engine::SceneObject::Create("parent");
    engine::SceneObject::Create("child", &parent->transform());
    EXPECT_NE(parent->transform().GetChild(0), nullptr);
    EXPECT_EQ(parent->transform().GetChild(1), nullptr);
    EXPECT_EQ(parent->transform().GetChild(-1), nullptr);
    // Index 1 is one past the single child and -1 lies before it. The valid index 0 adds no
    // failure.
    ExpectAsserted(std::vector<std::string>(2, "child index out of range"));
}

// The new parent is a grandchild, so looking at direct children would not be enough: the check has
// to follow the whole chain. Accepting the move would turn the hierarchy into a loop.
TEST_F(AssertTest, ParentingUnderItsOwnDescendantChangesNothing) {
    auto* top = engine::SceneObject::Create("top");
    auto* middle = engine::SceneObject::Create("middle", &top->transform());
    auto* bottom = engine::SceneObject::Create("bottom", &middle->transform());
    top->transform().SetParent(&bottom->transform());
    EXPECT_EQ(top->transform().parent(), nullptr);
    EXPECT_EQ(middle->transform().parent(), &top->transform());
    EXPECT_EQ(bottom->transform().parent(), &middle->transform());
    ExpectAsserted(std::vector<std::string>{"a transform cannot become its own descendant"});
}

TEST_F(AssertTest, OnlyRootObjectsMoveBetweenScenes) {
    auto* parent = engine::SceneObject::Create("parent");
    auto* child = engine::SceneObject::Create("child", &parent->transform());
    const engine::Scene other = engine::SceneManager::CreateScene("Other");
    engine::SceneManager::MoveObjectToScene(child, other);
    // A null object is refused with the same message as a child object, hence two entries.
    engine::SceneManager::MoveObjectToScene(nullptr, other);
    EXPECT_EQ(child->scene(), parent->scene());
    EXPECT_EQ(child->transform().parent(), &parent->transform());
    ExpectAsserted(std::vector<std::string>(2, "only root objects move between scenes"));
}

// A bad format is refused twice over: the assert reports it, and the constructor then throws, so
// no mixer exists even where asserts are off.
TEST_F(AssertTest, AMixerRefusesAnOutputFormatItCannotFill) {
    struct Format {
        int sampleRate;
        int channels;
        const char* message;
    };
    const Format formats[] = {{0, 2, "the output rate must be positive"},
                              {-44100, 1, "the output rate must be positive"},
                              {48000, 0, "the output is mono or stereo"},
                              {48000, 3, "the output is mono or stereo"}};
    for (const Format& f : formats) {
        SCOPED_TRACE(::testing::Message() << f.sampleRate << " Hz, " << f.channels << " channels");
        // Cleared in each round, so the list holds just the message of the format being tried.
        Failures().clear();
        EXPECT_THROW(engine::AudioMixer(f.sampleRate, f.channels), std::invalid_argument);
        ExpectAsserted(std::vector<std::string>{f.message});
    }
    EXPECT_NO_THROW(engine::AudioMixer(48000, 2));
}

}  // namespace
