// Canvases into quads: overlay images where their rectangles are, in pixels, with the groups'
// alpha and their fill; sprite names as shapes; labels as glyph quads sharing a batch; camera
// canvases in their camera's pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <glm/gtc/matrix_transform.hpp>

#include "backends/render/FrameBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/WorldTest.h"

using namespace engine;
using namespace engine::render;

namespace {

// Tests hang elements from one canvas, build a frame and read the vertices of the draw list, where
// each quad takes four in a row. A canvas left as it is here draws in an overlay pass; the camera
// test switches its mode.
class UiDrawBuilderTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        SceneObject* object = SceneObject::Create<ui::RectTransform>("canvas");
        canvas = object->AddComponent<ui::Canvas>();
    }
    // Creates an object with a RectTransform under the given parent, or under the canvas when
    // there is none, and returns the new component. The position is an offset from the middle of
    // the parent: on a 1080 × 1920 canvas, {100, -200} puts the element's centre at (640, 760).
    template <class T>
    T* Element(const char* name, glm::vec2 position, glm::vec2 size, Transform* parent = nullptr) {
        SceneObject* object = SceneObject::Create<ui::RectTransform>(name, parent ? parent : &canvas->transform());
        ui::RectTransform& rt = ui::RectOf(*object);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return object->AddComponent<T>();
    }
    // Steps the world one frame and then turns it into a draw list. The step has to come first, or
    // the rectangles would not be laid out yet; it is also all the time the particle test gives
    // its effect to burst. The list comes back by reference, so each test reads it before building
    // again.
    const DrawList& Build() {
        runtime().Step();  // lays the canvases out
        return frame.Build(Application::screenWidth(), Application::screenHeight());
    }
    // Takes the lowest x and y of the quad's vertices, 4 × quad to 4 × quad + 3, each on its own.
    // The order of the corners does not matter, and for a turned quad the result is the corner of
    // its bounding box, not one of its vertices.
    static glm::vec2 Min(const DrawList& list, size_t quad) {
        glm::vec2 m(1e9f);
        for (size_t i = 0; i < 4; ++i) m = glm::min(m, glm::vec2(list.spriteVertices[quad * 4 + i].position));
        return m;
    }
    static glm::vec2 Max(const DrawList& list, size_t quad) {
        glm::vec2 m(-1e9f);
        for (size_t i = 0; i < 4; ++i) m = glm::max(m, glm::vec2(list.spriteVertices[quad * 4 + i].position));
        return m;
    }

    ui::Canvas* canvas = nullptr;
    // Each test gets a new fixture and so a new builder; a font or content folder set in one test
    // does not reach the next.
    FrameBuilder frame;
};

TEST_F(UiDrawBuilderTest, OverlayImagesAreQuadsInScreenPixels) {
    auto* image = Element<ui::Image>("panel", {100, -200}, {300, 80});  // centre of a 1080 × 1920 screen, moved
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    const DrawList& list = Build();
    ASSERT_EQ(list.overlayPasses.size(), 1u);
    ASSERT_EQ(list.quadCount(), 1u);
    // The centre is at (640, 760) and the half size is 150 by 40, so the quad runs from (490, 720)
    // to (790, 800).
    EXPECT_EQ(Min(list, 0), glm::vec2(540 + 100 - 150, 960 - 200 - 40));
    EXPECT_EQ(Max(list, 0), glm::vec2(540 + 100 + 150, 960 - 200 + 40));
    const SpriteVertex& v = list.spriteVertices[0];
    EXPECT_EQ(v.color, glm::vec4(0.2f, 0.4f, 0.6f, 1));
    // The shape holds half the width, half the height, the corner radius and the kind of shape,
    // all as floats.
    EXPECT_EQ(v.shape, glm::vec4(150, 40, 0, static_cast<float>(UiShape::Rect)));  // no sprite: square corners
    EXPECT_EQ(v.position.z, 0);
    // One unit is one pixel, with the origin at the bottom left and y pointing up.
    const glm::mat4 expected = glm::ortho(0.0f, 1080.0f, 0.0f, 1920.0f, -1.0f, 1.0f);
    EXPECT_EQ(list.overlayPasses[0].projection, expected);
}

// Confetti over a window: an effect with a particle graphic is drawn on its canvas, in canvas units
// about its rectangle's pivot, and not in the world.
TEST_F(UiDrawBuilderTest, ParticleGraphicsDrawTheirEffectOnTheCanvasOnly) {
    // The camera gives the frame a scene pass, so that an effect wrongly drawn in the world would
    // have somewhere to show up.
    SceneObject* camera = SceneObject::Create("Camera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<Camera>();
    ParticleEffectSettings settings;
    settings.playOnEnable = true;
    // With no rate the burst is the only source of particles. Without speed or radius all six stay
    // at the pivot, and a lifetime of 2 outlasts the single step, so none is gone before the frame
    // is built.
    settings.emission = {.rateOverTime = 0,
                         .burstCount = 6,
                         .startLifetime = 2,
                         .startSpeed = 0,
                         .startSize = 10,
                         .shapeRadius = 0,
                         .aspect = 2};
    // The rectangle has no size, so just its pivot counts: (540 + 100, 960 + 50).
    auto* graphic = Element<ui::ParticleGraphic>("confetti", {100, 50}, {0, 0});
    // The effect goes on the same object as the graphic, which is how the two are paired.
    graphic->sceneObject().AddComponent<ParticleEffect>(settings);
    const DrawList& list = Build();
    ASSERT_EQ(list.scenePasses.size(), 1u);
    EXPECT_EQ(list.scenePasses[0].uiBatchCount, 0u);
    ASSERT_EQ(list.overlayPasses.size(), 1u);
    // Six in the whole list, not twelve: the pieces on the canvas are the only ones.
    ASSERT_EQ(list.quadCount(), 6u) << "the burst, drawn once";
    // Each piece is at most 20 by 10 about the pivot, turned: its box reaches at least its half
    // height and at most its half width and half height together from the middle.
    for (size_t q = 0; q < 6; ++q) {
        const glm::vec2 middle = (Min(list, q) + Max(list, q)) / 2.0f;
        EXPECT_NEAR(middle.x, 540 + 100, 1e-3f);
        EXPECT_NEAR(middle.y, 960 + 50, 1e-3f);
        // This is half the diagonal of the bounding box, not of the piece. A piece of 20 by 10
        // turned by 45 degrees has a box reaching (10 + 5) / √2 ≈ 10.6 both ways, and the length
        // of that is 15, the upper bound.
        const float reach = glm::length(Max(list, q) - middle);
        EXPECT_GE(reach, 2.5f);
        EXPECT_LE(reach, 15 + 1e-3f);
    }
}

TEST_F(UiDrawBuilderTest, GroupAlphaAndFillAmountShowInTheQuad) {
    // The group sits between the canvas and the bar, so its alpha has to be carried down to the
    // child.
    SceneObject* groupObject = SceneObject::Create<ui::RectTransform>("group", &canvas->transform());
    groupObject->AddComponent<ui::CanvasGroup>()->SetAlpha(0.5f);
    auto* bar = Element<ui::Image>("bar", {0, 0}, {200, 20}, &groupObject->transform());
    bar->SetColor({1, 1, 1, 0.8f});
    bar->SetFillAmount(0.25f);
    const DrawList& list = Build();
    ASSERT_EQ(list.quadCount(), 1u);
    // The group's 0.5 times the image's own 0.8.
    EXPECT_FLOAT_EQ(list.spriteVertices[0].color.a, 0.4f);
    // A quarter of 200 is drawn, 50 wide, while the shape below still holds 100, half of the full
    // width.
    EXPECT_FLOAT_EQ(Max(list, 0).x - Min(list, 0).x, 50);
    // The shape keeps the whole bar's outline, so rounded ends are cut, not squeezed.
    EXPECT_EQ(list.spriteVertices[0].shape.x, 100);
}

TEST_F(UiDrawBuilderTest, SpriteNamesBecomeShapes) {
    struct Case {
        const char* sprite;
        UiShape shape;
        // Radii go by the shorter side, here 40: the rounded panel gets 0.18 × 40 = 7.2, and the
        // pill gets 20, half of that side, which rounds its ends fully.
        float radius;  // for an 80 × 40 image
    };
    const Case cases[] = {{"", UiShape::Rect, 0},
                          {"RoundedPanel", UiShape::Rect, 0.18f * 40},
                          {"coin_icon", UiShape::Circle, 0},
                          {"Ring", UiShape::Ring, 0.14f * 40},
                          {"PillButton", UiShape::Rect, 20},
                          {"Knob", UiShape::Circle, 0}};
    for (const Case& c : cases) {
        auto* image = Element<ui::Image>(c.sprite, {0, 0}, {80, 40});
        image->SetSprite(c.sprite);
        const DrawList& list = Build();
        ASSERT_EQ(list.quadCount(), 1u);
        EXPECT_EQ(list.spriteVertices[0].shape.w, static_cast<float>(c.shape)) << c.sprite;
        EXPECT_FLOAT_EQ(list.spriteVertices[0].shape.z, c.radius) << c.sprite;
        // The element has to go before the next case, or the next build would find two quads.
        // DestroyImmediate removes it without waiting for a frame.
        DestroyImmediate(&image->sceneObject());
    }
}

TEST_F(UiDrawBuilderTest, LabelsAreGlyphQuadsInOneBatchWithTheShapes) {
    // Labels need a font; the other tests here draw no text and build without one.
    frame.SetFont(FontAtlas::Load(FindFont(HOUSE_TEST_CONTENT_DIR)));
    // Added before the label, so the panel is quad 0 and lies behind the glyphs, which are quads 1
    // to 6.
    Element<ui::Image>("back", {0, 0}, {400, 100})->SetSprite("panel");
    auto* label = Element<ui::Text>("label", {0, 0}, {400, 100});
    label->SetText("Play on");
    label->SetColor({1, 1, 0, 1});
    const DrawList& list = Build();
    ASSERT_EQ(list.quadCount(), 7u);  // the panel and six visible characters
    // Plain shapes and glyphs share the atlas texture, and the kind stored in each vertex tells
    // them apart, so a panel and its label need no change of batch.
    ASSERT_EQ(list.spriteBatches.size(), 1u);
    EXPECT_EQ(list.spriteBatches[0].texture, GlyphAtlasTexture);
    for (size_t q = 1; q < 7; ++q) {
        EXPECT_EQ(list.spriteVertices[q * 4].shape.w, static_cast<float>(UiShape::Glyph));
        EXPECT_EQ(list.spriteVertices[q * 4].color, glm::vec4(1, 1, 0, 1));
        // For the first glyph the comparison is with the left edge of the panel, at 540 - 200 =
        // 340.
        EXPECT_GT(Min(list, q).x, Min(list, q - 1).x);  // left to right
    }
}

TEST_F(UiDrawBuilderTest, PicturesByNameGetTheirOwnBatch) {
    const auto dir = dataFolder() / "content";
    std::filesystem::create_directories(dir / "textures");
    std::ofstream(dir / "textures" / "hand.png") << "not read here";
    // The file is in place before the builder learns of the folder, so the name can be resolved
    // whenever it looks.
    frame.SetContentDir(dir);
    Element<ui::Image>("a", {0, 0}, {10, 10});
    Element<ui::Image>("hand", {0, 0}, {10, 10})->SetSprite("hand");
    Element<ui::Image>("b", {0, 0}, {10, 10});
    const DrawList& list = Build();
    // Batches keep the order of drawing. The images a and b could share a texture, but b comes
    // after the hand and covers the same spot, so joining it to the batch of a would put it
    // underneath.
    ASSERT_EQ(list.spriteBatches.size(), 3u);
    EXPECT_EQ(list.spriteBatches[1].texture, frame.textures().Resolve("hand"));
    // Vertex 4 is the first of the second quad, the hand.
    EXPECT_EQ(list.spriteVertices[4].shape.w, static_cast<float>(UiShape::Textured));
}

TEST_F(UiDrawBuilderTest, CameraCanvasesDrawInTheirCamerasPass) {
    SceneObject* a = SceneObject::Create("a");
    a->transform().SetPosition({0, 0, -10});
    a->AddComponent<Camera>();
    // This camera stays at the origin, so a plane distance of 5 puts the panel at z = 5. From the
    // first camera it would be at -10 + 5 = -5, so the depth checked at the end also tells which
    // camera was used.
    SceneObject* b = SceneObject::Create("b");
    auto* second = b->AddComponent<Camera>();
    // The greater depth makes this camera draw second, so its pass is scenePasses[1].
    second->SetDepth(1);
    canvas->SetRenderMode(ui::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(second);
    canvas->SetPlaneDistance(5);
    Element<ui::Image>("panel", {0, 0}, {100, 100});
    const DrawList& list = Build();
    ASSERT_EQ(list.scenePasses.size(), 2u);
    EXPECT_EQ(list.scenePasses[0].uiBatchCount, 0u);
    EXPECT_EQ(list.scenePasses[1].uiBatchCount, 1u);
    EXPECT_TRUE(list.overlayPasses.empty());
    // In the world, at the plane distance in front of that camera.
    EXPECT_NEAR(list.spriteVertices[0].position.z, 5, 1e-3f);
}

}  // namespace
