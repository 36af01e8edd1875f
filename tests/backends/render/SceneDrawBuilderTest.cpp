// Scene passes: one per enabled camera in depth order with its clear settings and matrices, mesh
// instances grouped into batches, transparent ones far to near, culling masks, the transition
// value, and the shapes that cannot be drawn as they are.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "backends/render/FrameBuilder.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "support/WorldTest.h"

using namespace engine;
using namespace engine::render;

namespace {

// The tests put cameras and shapes into the test's world and read the draw list that Build makes
// of them. The builder is a member, so it lives through several builds of one test; the tests of
// the single warning and of the reused buffers depend on that.
class SceneDrawBuilderTest : public testing_support::WorldTest {
protected:
    // The default place is 10 units back along z with no rotation set, so shapes at z = 0 and
    // beyond lie in front of the camera.
    Camera* MakeCamera(const char* name, float depth, glm::vec3 position = {0, 0, -10}) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->SetDepth(depth);
        return camera;
    }
    // The tests get a transparent shape by passing a colour with alpha below 1; the default white
    // is opaque.
    MeshRenderer* MakeShape(PrimitiveKind kind, glm::vec3 position, Color color = colors::White, int layer = 0) {
        SceneObject* object = SceneObject::Create("shape");
        object->transform().SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<MeshRenderer>(kind, Material("m", color));
    }
    // The result is a reference, and one test reads it again after a further build, so the list
    // has to stay in the builder's own storage.
    const DrawList& Build() { return frame.Build(Application::screenWidth(), Application::screenHeight()); }

    FrameBuilder frame;
};

// The cameras are made with depths 5, -1 and 0, so passes in order of creation would fail. The
// disabled one would fall between the other two.
TEST_F(SceneDrawBuilderTest, OnePassPerEnabledCameraInDepthOrder) {
    Camera* front = MakeCamera("front", 5);
    Camera* back = MakeCamera("back", -1);
    Camera* off = MakeCamera("off", 0);
    off->SetEnabled(false);
    front->SetClearFlags(CameraClearFlags::DepthOnly);
    front->SetRect({0.5f, 0.5f, 0.5f, 0.5f});
    back->SetClearColor({0.1f, 0.2f, 0.3f, 1});

    const DrawList& list = Build();
    ASSERT_EQ(list.scenePasses.size(), 2u);
    const ScenePass& first = list.scenePasses[0];
    EXPECT_TRUE(first.clearColor && first.clearDepth);
    EXPECT_EQ(first.clearColorValue, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(first.viewport, (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(first.viewProjection, back->projectionMatrix() * back->worldToCameraMatrix());
    const ScenePass& second = list.scenePasses[1];
    EXPECT_FALSE(second.clearColor);
    EXPECT_TRUE(second.clearDepth);
    // The camera's rect is in fractions of the screen: half of 1080 by 1920 gives 540 by 960, for
    // the corner and the size alike.
    EXPECT_EQ(second.viewport, (Rect{540, 960, 540, 960}));
}

// The kinds alternate, so batching only neighbours in order of creation would give five batches
// instead of two.
TEST_F(SceneDrawBuilderTest, OpaqueShapesShareABatchPerPrimitive) {
    MakeCamera("camera", 0);
    MakeShape(PrimitiveKind::Cube, {0, 0, 0});
    MakeShape(PrimitiveKind::Sphere, {1, 0, 0});
    MakeShape(PrimitiveKind::Cube, {2, 0, 0});
    MakeShape(PrimitiveKind::Sphere, {3, 0, 0});
    MakeShape(PrimitiveKind::Cube, {4, 0, 0});

    const DrawList& list = Build();
    ASSERT_EQ(list.meshBatches.size(), 2u);
    EXPECT_EQ(list.meshBatches[0].primitive, PrimitiveKind::Cube);
    EXPECT_EQ(list.meshBatches[0].instanceCount, 3u);
    EXPECT_EQ(list.meshBatches[1].primitive, PrimitiveKind::Sphere);
    EXPECT_EQ(list.meshBatches[1].instanceCount, 2u);
    // Within a batch the renderers keep their order.
    EXPECT_EQ(glm::vec3(list.meshInstances[0].model[3]), glm::vec3(0, 0, 0));
    // Column 3 of a glm matrix holds the translation, so this reads where the shape stands. The
    // second cube follows the first although a sphere was made between them.
    EXPECT_EQ(glm::vec3(list.meshInstances[1].model[3]), glm::vec3(2, 0, 0));
    EXPECT_EQ(glm::vec3(list.meshInstances[2].model[3]), glm::vec3(4, 0, 0));
}

TEST_F(SceneDrawBuilderTest, TransparentShapesComeLastFarthestFirst) {
    MakeCamera("camera", 0, {0, 0, -10});
    MakeShape(PrimitiveKind::Cube, {0, 0, 2}, {1, 0, 0, 0.5f});
    MakeShape(PrimitiveKind::Cube, {0, 0, 8}, {0, 1, 0, 0.5f});
    MakeShape(PrimitiveKind::Sphere, {0, 0, 0});
    MakeShape(PrimitiveKind::Sphere, {0, 0, 5}, {0, 0, 1, 0.5f});

    const DrawList& list = Build();
    // One opaque sphere and three transparent shapes. The two transparent cubes cannot share a
    // batch, because the sphere at z = 5 has to be drawn between them.
    ASSERT_EQ(list.meshBatches.size(), 4u);
    EXPECT_FALSE(list.meshBatches[0].transparent);
    // From the camera at z = -10 these are 18, 15 and 12 units away, while the shapes were made in
    // the order 2, 8, 5.
    const float zs[] = {8, 5, 2};
    for (int i = 0; i < 3; ++i) {
        const MeshBatch& batch = list.meshBatches[static_cast<size_t>(i) + 1];
        EXPECT_TRUE(batch.transparent);
        EXPECT_EQ(list.meshInstances[batch.firstInstance].model[3].z, zs[i]);
    }
}

TEST_F(SceneDrawBuilderTest, CullingMaskLeavesOtherLayersOut) {
    Camera* camera = MakeCamera("camera", 0);
    camera->SetCullingMask(LayerMask::FromLayer(3));
    MakeShape(PrimitiveKind::Cube, {0, 0, 0}, colors::White, 0);
    MakeShape(PrimitiveKind::Cube, {1, 0, 0}, colors::White, 3);
    const DrawList& list = Build();
    ASSERT_EQ(list.meshInstances.size(), 1u);
    // The count alone would not tell which cube was kept; x = 1 is the one on layer 3.
    EXPECT_EQ(list.meshInstances[0].model[3].x, 1);
}

TEST_F(SceneDrawBuilderTest, TransitionIsReadClampedAndDefaultsToColour) {
    MakeCamera("camera", 0);
    MeshRenderer* none = MakeShape(PrimitiveKind::Cube, {0, 0, 0});
    MeshRenderer* half = MakeShape(PrimitiveKind::Cube, {1, 0, 0});
    MeshRenderer* over = MakeShape(PrimitiveKind::Cube, {2, 0, 0});
    half->material().SetFloat("_Transition", 0.5f);
    over->material().SetFloat("_Transition", 3);
    (void)none;
    const DrawList& list = Build();
    ASSERT_EQ(list.meshInstances.size(), 3u);
    EXPECT_EQ(list.meshInstances[0].transition, 0);
    EXPECT_EQ(list.meshInstances[1].transition, 0.5f);
    EXPECT_EQ(list.meshInstances[2].transition, 1);
}

TEST_F(SceneDrawBuilderTest, FlattenedShapesAreSkippedAndMirroredOnesTurnAround) {
    MakeCamera("camera", 0);
    // A zero scale on one axis leaves a matrix with no inverse, so no normal matrix can be derived
    // from it.
    MakeShape(PrimitiveKind::Cube, {0, 0, 0})->transform().SetLocalScale({1, 0, 1});
    // One negative axis makes the determinant negative and reverses the triangles' winding, so
    // this cube cannot share a batch with the plain one.
    MakeShape(PrimitiveKind::Cube, {1, 0, 0})->transform().SetLocalScale({-1, 1, 1});
    MakeShape(PrimitiveKind::Cube, {2, 0, 0});
    const DrawList& list = Build();
    ASSERT_EQ(list.meshInstances.size(), 2u);
    ASSERT_EQ(list.meshBatches.size(), 2u);
    // The plain cube comes first although it was made last, which is why instance 1 below is the
    // mirrored one.
    EXPECT_FALSE(list.meshBatches[0].mirrored);
    EXPECT_TRUE(list.meshBatches[1].mirrored);
    // The normal matrix undoes the mirror, so lighting stays on the outside.
    EXPECT_EQ(list.meshInstances[1].normal0, glm::vec3(-1, 0, 0));
}

TEST_F(SceneDrawBuilderTest, NamedMeshesShowAsTheirBoundsWithOneWarning) {
    MakeCamera("camera", 0);
    MeshRenderer* r = MakeShape(PrimitiveKind::Cube, {0, 0, 0});
    r->SetMesh("sofa", Bounds({0, 0.5f, 0}, {2, 1, 1}));
    // The capture has to be in place before the first build, which gives the warning. The second
    // build must add none, so the count stays 1.
    LogCapture log;
    Build();
    const DrawList& list = Build();
    ASSERT_EQ(list.meshInstances.size(), 1u);
    // The unit cube is scaled first and then moved: it spans -1 to 1 in x and 0 to 1 in y, as a
    // box centred at 0.5 with size 2, 1, 1 does.
    const glm::mat4 expected = glm::scale(glm::translate(glm::mat4(1), {0, 0.5f, 0}), {2, 1, 1});
    EXPECT_EQ(list.meshInstances[0].model, expected);
    EXPECT_EQ(log.Count(LogType::Warning), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Mesh 'sofa' cannot be loaded; it is drawn as its bounding box."));
}

TEST_F(SceneDrawBuilderTest, MaterialTexturesBreakBatchesByName) {
    MakeCamera("camera", 0);
    MakeShape(PrimitiveKind::Cube, {0, 0, 0})->material().SetTextureName("wood");
    MakeShape(PrimitiveKind::Cube, {1, 0, 0});
    MakeShape(PrimitiveKind::Cube, {2, 0, 0})->material().SetTextureName("wood");
    const DrawList& list = Build();
    // The two wood cubes are joined across the untextured one made between them, and the
    // untextured batch comes first.
    ASSERT_EQ(list.meshBatches.size(), 2u);
    EXPECT_EQ(list.meshBatches[0].texture, NoTexture);
    // Resolving the name again has to give the id used during the build, or this comparison would
    // fail.
    EXPECT_EQ(list.meshBatches[1].texture, frame.textures().Resolve("wood"));
    EXPECT_EQ(list.meshBatches[1].instanceCount, 2u);
    EXPECT_EQ(frame.textures().Name(list.meshBatches[1].texture), "wood");
}

TEST_F(SceneDrawBuilderTest, PlayingParticlesBecomeCameraFacingQuads) {
    Camera* camera = MakeCamera("camera", 0);
    SceneObject* object = SceneObject::Create("sparks");
    // With no stream, the burst alone supplies particles, so exactly five are expected right after
    // Play.
    auto* effect = object->AddComponent<ParticleEffect>(
        ParticleEffectSettings{.duration = 1, .emission = {.rateOverTime = 0, .burstCount = 5, .startSize = 0.5f}});
    EXPECT_TRUE(Build().spriteVertices.empty());  // not playing

    effect->Play();
    const DrawList& list = Build();
    // Five particles with four corners each make 20 vertices; two triangles per quad make 6
    // indices each, 30 in all.
    ASSERT_EQ(list.spriteVertices.size(), 20u);
    ASSERT_EQ(list.spriteBatches.size(), 1u);
    EXPECT_EQ(list.spriteBatches[0].indexCount, 30u);
    EXPECT_EQ(list.scenePasses[0].spriteBatchCount, 1u);
    // Each quad lies in the camera's view plane: its corners share their depth along forward.
    const glm::vec3 forward = camera->transform().forward();
    for (size_t q = 0; q < 5; ++q) {
        const float depth = glm::dot(list.spriteVertices[q * 4].position, forward);
        for (size_t c = 1; c < 4; ++c)
            EXPECT_NEAR(glm::dot(list.spriteVertices[q * 4 + c].position, forward), depth, 1e-5f);
        // Corners 0 and 3 are opposite ones, 0.5 × √2, about 0.707, apart. Corners numbered around
        // the edge would put them 0.5 apart and fail.
        EXPECT_NEAR(glm::distance(list.spriteVertices[q * 4].position, list.spriteVertices[q * 4 + 3].position),
                    0.5f * std::sqrt(2.0f), 1e-4f);
    }
}

TEST_F(SceneDrawBuilderTest, ASteadySceneReusesItsBuffers) {
    MakeCamera("camera", 0);
    for (int i = 0; i < 50; ++i) MakeShape(static_cast<PrimitiveKind>(i % 5), {i, 0, 0});
    const DrawList& list = Build();
    // The address and capacity are noted after the first build has grown the buffer. The second
    // build must refill that same memory: a new vector could change the address, and appending
    // without clearing would leave 100 instances instead of 50.
    const MeshInstance* instances = list.meshInstances.data();
    const size_t capacity = list.meshInstances.capacity();
    Build();
    EXPECT_EQ(list.meshInstances.data(), instances);
    EXPECT_EQ(list.meshInstances.capacity(), capacity);
    EXPECT_EQ(list.meshInstances.size(), 50u);
}

}  // namespace
