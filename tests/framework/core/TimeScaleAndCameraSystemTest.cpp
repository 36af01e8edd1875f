// The time-scale system's real-time restore and the camera system's lookups by tag.
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/core/TimeScaleSystem.h"
#include "support/WorldTest.h"

namespace {

using orvo::CameraSystem;
using orvo::Orvo;
using orvo::TimeScaleSystem;

// Reaches the time-scale and camera systems through Orvo::GetSystem and moves a simulated clock to
// see their delayed effects. The time-scale tests call SetSlower, run the clock in quarter-second
// frames and read the global time scale to see when it returns to 1. The camera tests make tagged
// cameras, which the system finds by tag, maps points between and shakes. The fixed delta has to
// be set before the clock runs, since it decides the frames a wait is cut into.
class TimeScaleSystemTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        runtime().SetFixedDelta(0.25f);
    }
};

TEST_F(TimeScaleSystemTest, ANewSlowMotionReplacesTheRunningOne) {
    auto* system = Orvo::GetSystem<TimeScaleSystem>();
    system->SetSlower(0.2f, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    // The first restore is due at 1.0 s; the second call, made at 0.5 s, moves it to 1.5 s.
    runtime().RunFor(0.5);
    system->SetSlower(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // The clock now stands at 1.25 s, past the first due time and one frame short of the second.
    runtime().RunFor(0.75);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "the first restore was cancelled";
    runtime().RunFor(0.25);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "one real second after the second call";
}

TEST_F(TimeScaleSystemTest, TheRestoreRunsOnRealTimeAlsoAtScaleZero) {
    auto* system = Orvo::GetSystem<TimeScaleSystem>();
    system->SetSlower(0.0f, 1.0f);
    // Scaled time stands still at scale 0, so a restore that waited on it would never come.
    runtime().RunFor(0.75);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    runtime().RunFor(0.25);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(TimeScaleSystemTest, SetTimeScaleLeavesARunningRestore) {
    auto* system = Orvo::GetSystem<TimeScaleSystem>();
    system->SetSlower(0.3f, 0.5f);
    // This overwrites the scale but not the pending restore, so 2 lasts only until half a second
    // has passed and the scale then goes to 1.
    system->SetTimeScale(2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    runtime().RunFor(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

class CameraSystemTest : public testing_support::WorldTest {
protected:
    // The tag sits on the object, not on the camera component. An orthographic view keeps the
    // mapping between two cameras a plain scale and offset.
    static engine::Camera* MakeCamera(const char* name, const char* tag, glm::vec3 position) {
        auto* object = engine::SceneObject::Create(name);
        object->SetTag(tag);
        object->transform().SetPosition(position);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        return camera;
    }
};

TEST_F(CameraSystemTest, ADestroyedCameraIsFoundAgainByItsTag) {
    // The scene is built by this function, so loading it again makes a new camera with the same
    // tag.
    engine::SceneManager::AddToBuild("scenes/Level", [](engine::Scene) {
        MakeCamera("Main", CameraSystem::MAIN_CAMERA_TAG, {0, 0, -10});
    });
    auto* system = Orvo::GetSystem<CameraSystem>();
    // Asked before a camera exists. The null must not be kept as the answer, because the next call
    // has to find the loaded one.
    EXPECT_EQ(system->MainCamera(), nullptr);
    engine::Scene first = engine::SceneManager::LoadScene("scenes/Level", engine::LoadSceneMode::Additive);
    engine::Camera* before = system->MainCamera();
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(system->MainCamera(), before);
    // This destroys the camera the system has already handed out, so a remembered pointer must be
    // dropped and the tag looked up again.
    engine::SceneManager::UnloadScene(first);
    engine::SceneManager::LoadScene("scenes/Level", engine::LoadSceneMode::Additive);
    engine::Camera* after = system->MainCamera();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->IsAlive());
    // Comparing with the earlier pointer would prove little, since a new object can get the old
    // address. Being alive and in the loaded scene shows that it is the new camera.
    EXPECT_EQ(after->sceneObject().scene(), engine::SceneManager::GetSceneByPath("scenes/Level"));
}

TEST_F(CameraSystemTest, MainWorldPointsMapToTheSameScreenPointOfTheUICamera) {
    engine::Camera* main = MakeCamera("Main", CameraSystem::MAIN_CAMERA_TAG, {0, 0, -10});
    engine::Camera* ui = MakeCamera("UI", CameraSystem::UI_CAMERA_TAG, {100, 0, -10});
    ui->SetOrthographicSize(10);
    auto* system = Orvo::GetSystem<CameraSystem>();
    glm::vec3 world(1, 2, 0);
    glm::vec3 uiWorld = system->FromMainWorldPointToUIWorldPoint(world);
    glm::vec3 a = main->WorldToScreenPoint(world), b = ui->WorldToScreenPoint(uiWorld);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-3f)));
    // The point lies 1 right and 2 up from the main camera's centre. The UI camera has twice the
    // size, so the same screen point is 2 and 4 from its centre at x = 100, which gives (102, 4,
    // 0).
    EXPECT_TRUE(glm::all(glm::epsilonEqual(uiWorld, glm::vec3(102, 4, 0), 1e-3f)));
}

TEST_F(CameraSystemTest, ShakePutsTheCameraBackWhereItStood) {
    runtime().SetFixedDelta(0.05f);
    engine::Camera* main = MakeCamera("Main", CameraSystem::MAIN_CAMERA_TAG, {3, 4, -10});
    // With null for the camera, the shake falls on the main camera.
    Orvo::GetSystem<CameraSystem>()->Shake(nullptr, 0.5f, 1.0f, 10, 90, true);
    runtime().RunFor(0.2);
    EXPECT_NE(main->transform().position(), glm::vec3(3, 4, -10)) << "shaking";
    runtime().RunFor(0.5);
    // By now 0.7 s have passed and the 0.5 s shake is over. The comparison is exact, so the
    // starting position must be restored, not merely approached.
    EXPECT_EQ(main->transform().position(), glm::vec3(3, 4, -10));
}

// Every running tween of the camera: those of its transform and those of the camera itself.
TEST_F(CameraSystemTest, ShakeFinishesTheTweensOfTheCameraItself) {
    runtime().SetFixedDelta(0.05f);
    engine::Camera* main = MakeCamera("Main", CameraSystem::MAIN_CAMERA_TAG, {3, 4, -10});
    main->SetOrthographicSize(5);
    // SetTarget ties the zoom to the camera component and not to its transform, so a Shake that
    // looked only at the transform's tweens would miss it.
    engine::tween::ToTarget(
        *main, 9.0f, 2.0f, [](const engine::Camera& c) { return c.orthographicSize(); },
        [](engine::Camera& c, float size) { c.SetOrthographicSize(size); })
        .SetTarget(*main);
    runtime().RunFor(0.2);
    ASSERT_LT(main->orthographicSize(), 9.0f);
    Orvo::GetSystem<CameraSystem>()->Shake(nullptr, 0.5f, 1.0f, 10, 90, true);
    // No frame has run since Shake, so the zoom jumped to its end value inside that call.
    EXPECT_EQ(main->orthographicSize(), 9.0f) << "the zoom was finished";
    runtime().RunFor(1.0);
    EXPECT_EQ(main->orthographicSize(), 9.0f);
    EXPECT_EQ(main->transform().position(), glm::vec3(3, 4, -10));
}

}  // namespace
