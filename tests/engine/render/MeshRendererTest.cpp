// Materials and their float parameters, renderers that own their material, shapes and bounds,
// and the list of what is drawn.
#include <glm/gtc/constants.hpp>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

using namespace engine;

namespace {

// Checks materials as plain values holding named floats, then the renderers that use them. The
// material tests need no world, while a renderer is a component and needs the fixture's world to
// live in. A renderer works on its own copy of the material it was given, derives its world bounds
// from its shape and its object's transform, and appears in the static list only while it is
// enabled and its object is active.
TEST(Material, FloatParametersAreNamed) {
    Material room("Room", {1, 0, 0, 1});
    EXPECT_FALSE(room.HasFloat("_Transition"));
    room.SetFloat("_Transition", 1);
    EXPECT_TRUE(room.HasFloat("_Transition"));
    EXPECT_EQ(room.GetFloat("_Transition"), 1);
    room.SetFloat("_Transition", 0.25f);
    EXPECT_EQ(room.GetFloat("_Transition"), 0.25f);
    // Setting the same name twice replaced the value, so one entry remains.
    EXPECT_EQ(room.floats().size(), 1u);
    EXPECT_EQ(room.color(), Color(1, 0, 0, 1));
    EXPECT_FALSE(room.hasTexture());
    room.SetTextureName("textures/wood");
    EXPECT_TRUE(room.hasTexture());
}

TEST(Material, MissingOrBadParametersAreClearErrors) {
    Material room("Room");
    try {
        (void)room.GetFloat("_Transition");
        // Reached only when the read above did not throw, which is the failure this test looks
        // for.
        FAIL() << "reading a missing parameter succeeded";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "material 'Room' has no float parameter '_Transition'");
    }
    // Not a number is refused before anything is stored, so the name stays unknown afterwards.
    EXPECT_THROW(room.SetFloat("_Transition", std::nanf("")), std::invalid_argument);
    EXPECT_FALSE(room.HasFloat("_Transition"));
}

using MeshRendererTest = testing_support::WorldTest;

TEST_F(MeshRendererTest, EachRendererOwnsItsMaterial) {
    Material gray("Gray", colors::Gray);
    gray.SetFloat("_Transition", 1);
    MeshRenderer* a = SceneObject::Create("a")->AddComponent<MeshRenderer>(PrimitiveKind::Cube, gray);
    MeshRenderer* b = SceneObject::Create("b")->AddComponent<MeshRenderer>(PrimitiveKind::Cube, gray);
    // Writes to the copy held by the first renderer. The second renderer and the material both
    // were made from must keep their 1.
    a->material().SetFloat("_Transition", 0);
    EXPECT_EQ(a->material().GetFloat("_Transition"), 0);
    EXPECT_EQ(b->material().GetFloat("_Transition"), 1);
    EXPECT_EQ(gray.GetFloat("_Transition"), 1);
}

TEST_F(MeshRendererTest, BoundsFollowTheShapeAndTheTransform) {
    struct Case {
        PrimitiveKind kind;
        glm::vec3 localSize;
    };
    // The flat shapes have one zero extent: the quad lies in the xy plane, the plane in xz.
    for (Case c : {Case{PrimitiveKind::Cube, {1, 1, 1}}, Case{PrimitiveKind::Sphere, {1, 1, 1}},
                   Case{PrimitiveKind::Cylinder, {1, 1, 1}}, Case{PrimitiveKind::Quad, {1, 1, 0}},
                   Case{PrimitiveKind::Plane, {1, 0, 1}}}) {
        EXPECT_EQ(PrimitiveBounds(c.kind).size, c.localSize);
    }
    SceneObject* object = SceneObject::Create("wall");
    object->transform().SetPosition({5, 1, 0});
    object->transform().SetLocalScale({4, 2, 1});
    object->transform().SetEulerAngles({0, 90, 0});
    MeshRenderer* renderer = object->AddComponent<MeshRenderer>(PrimitiveKind::Quad);
    // The 4 × 2 quad turned to face −x: it spans z, its thickness stays zero.
    Bounds b = renderer->bounds();
    EXPECT_NEAR(glm::distance(b.center, glm::vec3(5, 1, 0)), 0, 1e-5f);
    // The scale makes the quad 4 by 2 by 0, and a quarter turn about y swaps the x and z extents:
    // (0, 2, 4).
    EXPECT_NEAR(glm::distance(b.size, glm::vec3(0, 2, 4)), 0, 1e-5f);

    renderer->SetMesh("meshes/sofa", Bounds({0, 0.5f, 0}, {2, 1, 1}));
    EXPECT_FALSE(renderer->isPrimitive());
    EXPECT_EQ(renderer->meshName(), "meshes/sofa");
    // The mesh's local centre at y 0.5 is scaled by 2 and moved up by 1, which gives 2.
    EXPECT_NEAR(renderer->bounds().center.y, 2, 1e-5f);
    EXPECT_THROW(renderer->SetMesh(""), std::invalid_argument);
    // Going back to a primitive also clears the mesh name, so the two answers below stay in step.
    renderer->SetPrimitive(PrimitiveKind::Sphere);
    EXPECT_TRUE(renderer->isPrimitive());
    EXPECT_TRUE(renderer->meshName().empty());
}

TEST_F(MeshRendererTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    SceneObject* parent = SceneObject::Create("room");
    MeshRenderer* floor = parent->AddComponent<MeshRenderer>(PrimitiveKind::Plane);
    MeshRenderer* sofa = SceneObject::Create("sofa", &parent->transform())->AddComponent<MeshRenderer>();
    // The order matters to this comparison: the floor on the parent object comes before the sofa
    // on its child.
    EXPECT_EQ(MeshRenderer::all(), (std::vector<MeshRenderer*>{floor, sofa}));
    EXPECT_TRUE(sofa->isVisible());
    sofa->SetEnabled(false);
    EXPECT_FALSE(sofa->isVisible());
    EXPECT_EQ(MeshRenderer::all(), (std::vector<MeshRenderer*>{floor}));
    sofa->SetEnabled(true);
    // The sofa is enabled itself but sits below the inactive parent, so both renderers drop out.
    parent->SetActive(false);
    EXPECT_TRUE(MeshRenderer::all().empty());
    parent->SetActive(true);
    // Destruction takes the sofa off the list at once; a leftover entry would be a dangling
    // pointer.
    DestroyImmediate(&sofa->sceneObject());
    EXPECT_EQ(MeshRenderer::all(), (std::vector<MeshRenderer*>{floor}));
}

}  // namespace
