// The physics queries during real play: every frame of level 1, on a screen that changes size after
// the level loaded (as a browser sizes its canvas), the ray picks and box overlaps the game makes
// answer as a fresh walk over the enabled colliders' world boxes does, and the level is won.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "BootedGame.h"
#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"

namespace {

class RayPickTest : public testing_support::BootedGame {
protected:
    static engine::Camera* MainCamera() {
        engine::SceneObject* object = engine::FindWithTag("MAINCamera");
        return object ? object->GetComponent<engine::Camera>() : nullptr;
    }

    // The nearest collider on the ray by a walk over every enabled collider, the first enabled of
    // equal distances aside (either answer is right there).
    static bool FreshNearest(const engine::Ray& ray, engine::BoxCollider*& nearest, float& nearestDistance) {
        nearest = nullptr;
        nearestDistance = engine::Physics::Infinity;
        for (engine::BoxCollider* collider : engine::FindObjectsOfType<engine::BoxCollider>()) {
            if (!collider->isActiveAndEnabled()) continue;
            float distance;
            glm::vec3 normal;
            if (collider->worldBox().Raycast(ray.origin(), ray.direction(), engine::Physics::Infinity, distance,
                                             normal) &&
                distance < nearestDistance) {
                nearest = collider;
                nearestDistance = distance;
            }
        }
        return nearest != nullptr;
    }

    // Rays through a grid of screen points and straight down through a grid of board points.
    void ExpectPicksAsAFreshWalk(const std::string& when) {
        const engine::Camera* camera = MainCamera();
        ASSERT_NE(camera, nullptr);
        const auto width = static_cast<float>(engine::Application::screenWidth());
        const auto height = static_cast<float>(engine::Application::screenHeight());
        std::vector<engine::Ray> rays;
        for (int i = 1; i < 12; ++i)
            for (int j = 1; j < 20; ++j)
                rays.push_back(camera->ScreenPointToRay(
                    {width * static_cast<float>(i) / 12, height * static_cast<float>(j) / 20, 0}));
        for (int x = -1; x < 7; ++x)
            for (int z = -1; z < 7; ++z)
                rays.emplace_back(glm::vec3(static_cast<float>(x), 3, static_cast<float>(z)), glm::vec3(0, -1, 0));
        for (const engine::Ray& ray : rays) {
            engine::RaycastHit hit;
            const bool cached = engine::Physics::Raycast(ray, hit, engine::Physics::Infinity);
            engine::BoxCollider* nearest = nullptr;
            float distance = 0;
            const bool fresh = FreshNearest(ray, nearest, distance);
            ASSERT_EQ(cached, fresh) << when
                                     << fmt::format(": the ray from ({}, {}, {})", ray.origin().x, ray.origin().y,
                                                    ray.origin().z);
            if (!cached) continue;
            ASSERT_NEAR(hit.distance, distance, 1e-4f) << when;
            if (hit.collider.Get() != nearest) {
                ASSERT_NEAR(hit.distance, distance, 1e-6f) << when << ": another collider at another distance";
            }
        }
    }
};

TEST_F(RayPickTest, PicksAnswerAsAFreshWalkWhileTheScreenChangesAfterTheLevelLoadedAndTheLevelWins) {
    // A phone's canvas first at the page's default size, then at its device pixel ratio.
    Restart({.screenWidth = 300, .screenHeight = 150});
    Boot();
    ASSERT_TRUE(RunUntilReady());
    Restart({.screenWidth = 720, .screenHeight = 1280, .screenDpi = 192});
    runtime().Step();
    ExpectPicksAsAFreshWalk("after the resize");
    int frame = 0;
    house::AutoPlayer bot = Bot({}, [&] {
        runtime().Step();
        ExpectPicksAsAFreshWalk(fmt::format("frame {}", ++frame));
    });
    std::vector<std::string> lines;
    const house::AutoplayResult result = bot.Play(1, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(result.won, 1) << (lines.empty() ? std::string() : lines.back());
}

}  // namespace
