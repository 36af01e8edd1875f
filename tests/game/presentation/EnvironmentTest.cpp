// The surroundings' trees: collected from their parent, flattened and hidden, grown back to a
// random size after a random delay over a random duration.
#include "game/presentation/Environment.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "support/WorldTest.h"

namespace {

// Builds a parent with three trees, each with a child of its own, and takes the component through
// fetching, flattening and growing. Fetching fills the list the other two steps walk, so each test
// does it first. The growth test seeds the shared random generator, draws the expected values
// itself, then seeds again so that the component repeats the same draws. The last case swaps in
// default settings and runs the same steps on an empty list.
class EnvironmentTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        parent = engine::SceneObject::Create("Trees");
        for (int i = 0; i < 3; ++i) {
            engine::SceneObject* tree = engine::SceneObject::Create("Tree", &parent->transform());
            tree->transform().SetLocalScale({0.5f, 2, 0.7f});
            engine::SceneObject::Create("Leaves", &tree->transform());  // not a tree of its own
        }
        house::Environment::Settings settings;
        settings.scaleDurationInterval = {0.4f, 0.8f};
        settings.scaleDelayInterval = {0.1f, 0.3f};
        settings.scaleAmountInterval = {1.5f, 2.5f};
        settings.treeParent = &parent->transform();
        environment = engine::SceneObject::Create("Environment")->AddComponent<house::Environment>(settings);
    }

    engine::SceneObject* parent = nullptr;
    house::Environment* environment = nullptr;
};

TEST_F(EnvironmentTest, FetchTreesTakesTheDirectChildrenInOrder) {
    environment->FetchTrees();
    environment->FetchTrees();  // a second fetch starts over
    // A list that kept its old entries would hold six after the second fetch, and one that took
    // the leaves as well would hold more than three after the first.
    ASSERT_EQ(environment->TreeList().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(environment->TreeList()[static_cast<size_t>(i)].Get(), parent->transform().GetChild(i));
}

TEST_F(EnvironmentTest, ResetFlattensAndHidesEveryTree) {
    environment->FetchTrees();
    environment->ResetTrees();
    for (const auto& ref : environment->TreeList()) {
        // Flattening changes y alone; x and z keep the 0.5 and 0.7 from the setup, so exact
        // equality holds.
        EXPECT_EQ(ref.Get()->localScale(), glm::vec3(0.5f, 0, 0.7f));
        EXPECT_FALSE(ref.Get()->sceneObject().activeSelf());
    }
}

TEST_F(EnvironmentTest, ScaleUpShowsEveryTreeAndGrowsItToItsDrawnSizeAfterItsDrawnDelay) {
    runtime().SetFixedDelta(0.01f);
    environment->FetchTrees();
    environment->ResetTrees();
    // Per tree, in this order: final scale, delay, duration.
    engine::Random::SetSeed(11);
    struct Draw {
        float scale, delay, duration;
    };
    std::vector<Draw> draws;
    for (int i = 0; i < 3; ++i) {
        Draw d{};
        d.scale = engine::Random::Range(1.5f, 2.5f);
        d.delay = engine::Random::Range(0.1f, 0.3f);
        d.duration = engine::Random::Range(0.4f, 0.8f);
        draws.push_back(d);
    }
    // Puts the generator back where the loop above started. An extra draw before the growth, or
    // another order inside it, would shift the values and break the expectations below.
    engine::Random::SetSeed(11);
    environment->ScaleUpTrees();
    const double start = engine::Time::time();
    for (const auto& ref : environment->TreeList()) EXPECT_TRUE(ref.Get()->sceneObject().activeSelf());

    std::vector<double> arrived(3, -1);
    runtime().RunUntil(
        [&] {
            bool all = true;
            for (size_t i = 0; i < 3; ++i) {
                engine::Transform* tree = environment->TreeList()[i].Get();
                // An entry stays at -1 until its tree is first seen without a tween. This relies
                // on the delay counting as tweening; otherwise arrival would be noted too early.
                if (arrived[i] < 0 && !engine::tween::IsTweening(*tree)) arrived[i] = engine::Time::time() - start;
                // Nothing grows before its delay is over.
                if (engine::Time::time() - start < draws[i].delay - 0.01) {
                    EXPECT_EQ(tree->localScale(), glm::vec3(0.5f, 0, 0.7f));
                }
                all = all && arrived[i] >= 0;
            }
            return all;
        },
        5);
    for (size_t i = 0; i < 3; ++i) {
        const float s = draws[i].scale;
        EXPECT_GE(s, 1.5f);
        EXPECT_LT(s, 2.5f);
        // Arrival is noticed on a 0.01 s frame, so the tolerance is one and a half frames.
        EXPECT_NEAR(arrived[i], draws[i].delay + draws[i].duration, 0.015) << "tree " << i;
        const glm::vec3 scale = environment->TreeList()[i].Get()->localScale();
        // All axes end at the one drawn value; the earlier proportions of 0.5, 2 and 0.7 do not
        // come back.
        EXPECT_NEAR(scale.x, s, 1e-4f);
        EXPECT_NEAR(scale.y, s, 1e-4f);
        EXPECT_NEAR(scale.z, s, 1e-4f);
    }
}

TEST_F(EnvironmentTest, WithoutATreeParentThereAreNoTrees) {
    environment->SetSettings({});
    environment->FetchTrees();
    EXPECT_TRUE(environment->TreeList().empty());
    environment->ResetTrees();
    environment->ScaleUpTrees();
    runtime().RunFrames(2);
}

}  // namespace
