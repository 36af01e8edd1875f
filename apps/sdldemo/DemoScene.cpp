// The demo scene and its screenshot check.
#include "DemoScene.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/Gestures.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace sdldemo {
namespace {

constexpr Color kSky{0.55f, 0.75f, 0.92f, 1};
constexpr Color kInsetSky{0.12f, 0.12f, 0.16f, 1};
// The sign's canvas object is put on this layer, and the map camera's culling mask leaves it out;
// both must use the same number.
constexpr int kSignLayer = 5;

// A sound that cannot be loaded costs a warning and gives null. DemoController tests each clip
// before playing it, so the demo still runs, only without that sound.
std::shared_ptr<const AudioClip> LoadSound(const std::filesystem::path& contentDir, const char* name) {
    try {
        return AudioClip::LoadWav(contentDir / "sounds" / (std::string(name) + ".wav"));
    } catch (const AudioClipError& e) {
        Log::Warning("{}", e.what());
        return nullptr;
    }
}

// Taps on shapes toggle them between colour and gray.
class DemoController : public Component {
public:
    Camera* camera = nullptr;
    std::shared_ptr<const AudioClip> click, pop;

    // Add and Remove must name the same object and method. The pairing with enable and disable
    // keeps a disabled controller from being called on a tap.
    void OnEnable() override { Gestures::OnFingerTap().Add(this, &DemoController::OnTap); }
    void OnDisable() override { Gestures::OnFingerTap().Remove(this, &DemoController::OnTap); }

    // Sends a ray from the camera through the finger's screen position. A hit toggles the shape
    // and plays pop; a miss, or having no camera, plays click. The ground is made by Shape too and
    // so has a collider: a tap on it counts as a hit.
    void OnTap(const Finger& finger) {
        RaycastHit hit;
        // The AudioSource has to sit on this same object; BuildDemoScene adds it before the
        // controller.
        auto* source = GetComponent<AudioSource>();
        if (camera && Physics::Raycast(camera->ScreenPointToRay(finger.screenPosition), hit)) {
            if (auto* renderer = hit.collider->GetComponent<MeshRenderer>()) {
                Material& m = renderer->material();
                // A material that never had the value counts as 0, in colour, so its first tap
                // sets 1 and turns it gray. The gray room starts at 1, so its first tap goes the
                // other way, to 0.
                const float now = m.HasFloat("_Transition") ? m.GetFloat("_Transition") : 0;
                m.SetFloat("_Transition", now > 0.5f ? 0.0f : 1.0f);
            }
            if (pop) source->PlayOneShot(pop);
            Haptics::Play(HapticPreset::LightImpact);
            return;
        }
        if (click) source->PlayOneShot(click);
        Haptics::Play(HapticPreset::Selection);
    }
};

// Every shape gets a box collider of its primitive's size, whatever its form, so a tap just beside
// the sphere but within its box still hits it. Position and scale go on the transform, which
// renderer and collider share.
MeshRenderer* Shape(const char* name, PrimitiveKind kind, glm::vec3 position, glm::vec3 scale, Color color) {
    SceneObject* object = SceneObject::Create(name);
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>(kind, Material(name, color));
    object->AddComponent<BoxCollider>(PrimitiveBounds(kind).size);
    return renderer;
}

// A rectangle anchored at a point of its parent (fractions), offset from it, of a fixed size.
SceneObject* UiRect(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    SceneObject* object = SceneObject::Create<ui::RectTransform>(name, &parent);
    ui::RectTransform& rt = ui::RectOf(*object);
    // With both anchors on one point the rectangle does not stretch with its parent, so the size
    // delta is simply its size.
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(offset);
    return object;
}

ui::Image* UiImage(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                   const char* sprite, Color color) {
    auto* image = UiRect(name, parent, anchor, offset, size)->AddComponent<ui::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

ui::Text* UiText(const char* name, Transform& parent, const char* text, float size, Color color,
                 ui::TextAlignment alignment = ui::TextAlignment::Center) {
    SceneObject* object = SceneObject::Create<ui::RectTransform>(name, &parent);
    ui::RectOf(*object).SetAnchors({0, 0}, {1, 1});  // fills its parent
    // The anchors span the parent, so the size delta is added to the parent's size: in the 340
    // wide title panel the text gets 324.
    ui::RectOf(*object).SetSizeDelta({-16, 0});
    auto* label = object->AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    return label;
}

}  // namespace

// Builds the cameras, shapes and canvases first and the expectations last, because those read
// positions, bounds and colours from the finished objects. The result holds plain pointers to
// cameras and rectangles, so the scene has to stay alive for as long as it is used.
DemoScene BuildDemoScene(const std::filesystem::path& contentDir) {
    DemoScene demo;

    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->transform().SetPosition({0, 5.5f, -7});
    cameraObject->transform().LookAt({0, 0.3f, 0});
    demo.mainCamera = cameraObject->AddComponent<Camera>();
    demo.mainCamera->SetClearColor(kSky);
    demo.mainCamera->SetFieldOfView(55);

    // A top-down map in the upper right corner.
    SceneObject* insetObject = SceneObject::Create("Map Camera");
    insetObject->transform().SetPosition({0, 10, 0});
    insetObject->transform().SetEulerAngles({90, 0, 0});
    demo.insetCamera = insetObject->AddComponent<Camera>();
    demo.insetCamera->SetOrthographic(true);
    demo.insetCamera->SetOrthographicSize(3.2f);
    // Fractions of the screen: x runs from 0.62 to 0.96 and y from 0.74 to 0.96, counted from the
    // bottom. The sky check at the end relies on the map's left edge being at 0.62.
    demo.insetCamera->SetRect({0.62f, 0.74f, 0.34f, 0.22f});
    // The higher depth draws the map after the main camera's picture, which would otherwise cover
    // it.
    demo.insetCamera->SetDepth(1);
    demo.insetCamera->SetClearColor(kInsetSky);
    demo.insetCamera->SetCullingMask(LayerMask::Everything().Without(kSignLayer));  // the map shows no signs

    Shape("Ground", PrimitiveKind::Plane, {0, 0, 0}, {14, 1, 14}, {0.35f, 0.62f, 0.3f, 1});
    MeshRenderer* red = Shape("Red Cube", PrimitiveKind::Cube, {-1.6f, 0.5f, 0}, {1, 1, 1}, {0.85f, 0.15f, 0.12f, 1});
    red->transform().SetEulerAngles({0, 20, 0});
    MeshRenderer* blue =
        Shape("Blue Sphere", PrimitiveKind::Sphere, {1.6f, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, {0.15f, 0.3f, 0.9f, 1});
    MeshRenderer* yellow =
        Shape("Yellow Cylinder", PrimitiveKind::Cylinder, {0, 0.6f, 1.8f}, {0.9f, 1.2f, 0.9f}, {0.95f, 0.8f, 0.15f, 1});
    // An orange room that is not yet in its place shows gray.
    MeshRenderer* room =
        Shape("Gray Room", PrimitiveKind::Cube, {0, 0.35f, -1.6f}, {1.6f, 0.7f, 1.0f}, {0.95f, 0.55f, 0.1f, 1});
    // Only the transition value makes it gray; the material keeps its orange, which comes back
    // when a tap sets the value to 0.
    room->material().SetFloat("_Transition", 1);

    SceneObject* fountain = SceneObject::Create("Fountain");
    fountain->transform().SetPosition({0, 1.6f, 0.3f});
    // At 40 particles a second living 1.2 s each, the steady rate alone keeps about 48 in the air;
    // the burst of 10 comes on top.
    fountain->AddComponent<ParticleEffect>(ParticleEffectSettings{.duration = 1,
                                                                  .loop = true,
                                                                  .playOnEnable = true,
                                                                  .emission = {.rateOverTime = 40,
                                                                               .burstCount = 10,
                                                                               .startLifetime = 1.2f,
                                                                               .startSpeed = 0.8f,
                                                                               .startSize = 0.18f,
                                                                               .startColor = {1, 0.95f, 0.6f, 0.9f},
                                                                               .shapeRadius = 0.2f}});

    SceneObject* controllerObject = SceneObject::Create("Demo");
    // The source has no clip of its own and only serves the controller's one-shot sounds, so it
    // must not start by itself.
    controllerObject->AddComponent<AudioSource>()->playOnStart = false;
    auto* controller = controllerObject->AddComponent<DemoController>();
    controller->camera = demo.mainCamera;
    controller->click = LoadSound(contentDir, "click");
    controller->pop = LoadSound(contentDir, "pop");

    // The screen canvas, laid out for a 540 × 960 reference screen.
    SceneObject* canvasObject = SceneObject::Create<ui::RectTransform>("Canvas");
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->SetReferenceResolution({540, 960}, 0.5f);
    Transform& root = canvasObject->transform();
    ui::Image* panel = UiImage("Title Panel", root, {0.5f, 1}, {-80, -70}, {340, 84}, "panel", {0.16f, 0.2f, 0.3f, 1});
    ui::Text* title = UiText("Title", panel->transform(), "House · Démo", 40, colors::White);
    ui::Image* coin = UiImage("Coin", root, {0, 1}, {40, -160}, {44, 44}, "coin", {1, 0.78f, 0.2f, 1});
    // The text is a child of the coin, which is 44 wide. Moving its left edge to 56 starts the
    // number 12 units to the right of the coin and leaves the coin's centre free for the colour
    // check.
    UiText("Coins", coin->transform(), "1,250", 30, {0.1f, 0.1f, 0.1f, 1}, ui::TextAlignment::Left)
        ->rectTransform()
        ->SetOffsetMin({56, 0});
    SceneObject* hint = UiRect("Hint", root, {0.5f, 0}, {0, 200}, {480, 60});
    // The alpha sits on the group, so it fades the hint text created below it without changing the
    // text's own black.
    hint->AddComponent<ui::CanvasGroup>()->SetAlpha(0.6f);
    UiText("Hint Text", hint->transform(), "Tap a shape to turn it gray", 28, colors::Black);
    ui::Image* button = UiImage("Play Button", root, {0.5f, 0}, {0, 100}, {260, 80}, "pill", {0.95f, 0.45f, 0.15f, 1});
    UiText("Play", button->transform(), "PLAY", 38, colors::White)->SetCharacterSpacing(12);

    // A label standing in the world above the red cube, seen by the cameras like the shapes.
    SceneObject* signObject = SceneObject::Create<ui::RectTransform>("Sign");
    auto* sign = signObject->AddComponent<ui::Canvas>();
    sign->SetRenderMode(ui::RenderMode::WorldSpace);
    sign->SetWorldCamera(demo.mainCamera);
    signObject->SetLayer(kSignLayer);
    ui::RectOf(*signObject).SetSizeDelta({160, 50});
    // Turns canvas units into world units: the 160 by 50 sign becomes 1.6 by 0.5, a little wider
    // than the red cube below it.
    ui::RectOf(*signObject).SetLocalScale(glm::vec3(0.01f));
    ui::RectOf(*signObject).SetPosition({-1.6f, 1.55f, 0});
    // The main camera looks down at about 37 degrees (5.2 down over 7 forward), so a tilt of 35
    // turns the sign almost straight towards it.
    ui::RectOf(*signObject).SetEulerAngles({35, 0, 0});
    ui::Image* signBack =
        UiImage("Sign Back", signObject->transform(), {0.5f, 0.5f}, {0, 0}, {160, 50}, "", colors::White);
    UiText("Sign Text", signBack->transform(), "Red", 36, {0.6f, 0.05f, 0.05f, 1});

    const Camera* main = demo.mainCamera;
    const Camera* inset = demo.insetCamera;
    // Gives a point inside the shape, 0.6 of the way from its centre to its top. For the room, 0.7
    // high with its centre at 0.35, that is y 0.56. A point inside still projects onto the shape's
    // visible surface, so the pixel there shows its colour.
    auto top = [](const MeshRenderer* r) {
        return r->bounds().center + glm::vec3(0, r->bounds().extents().y * 0.6f, 0);
    };
    // The world points must stay in view and clear of other shapes, so moving a shape means
    // checking them again. On a 540 by 960 screen the map shows about 2.78 units to each side of
    // its centre, which puts its ground point at x -2.6 only just inside.
    demo.expectations = {
        {"the red cube", main, top(red) - glm::vec3(0, 0.35f, 0.2f), false, nullptr, Look::Red},
        {"the blue sphere", main, blue->bounds().center, false, nullptr, Look::Blue},
        {"the yellow cylinder", main, top(yellow), false, nullptr, Look::Yellow},
        {"the gray room", main, top(room), false, nullptr, Look::Gray},
        {"the ground", main, {2.8f, 0, -2.4f}, false, nullptr, Look::Green},
        {"the red cube from above", inset, {-1.6f, 1, 0}, false, nullptr, Look::Red},
        {"the ground from above", inset, {-2.6f, 0, -2.4f}, false, nullptr, Look::Green},
    };
    // Leaves the camera null and stores the place as fractions of the graphic's rectangle in the
    // world field. CheckScreenshot reads the field that way whenever a rectangle is set.
    auto onRect = [](const char* what, const ui::Graphic* g, glm::vec2 at, Look look, glm::vec3 color) {
        Expectation e{what, nullptr, glm::vec3(at, 0), false, g->rectTransform(), look, color};
        return e;
    };
    // The point lies 4% in from the left edge, about 14 of 340 units, to hit the bare panel and
    // not the centred title. The play button is sampled off its centre for the same reason.
    demo.expectations.push_back(
        onRect("the title panel", panel, {0.04f, 0.5f}, Look::Exact, glm::vec3(panel->color())));
    // Thin letters offer no dependable single point, so this look measures how much of the whole
    // rectangle is near white; the point given here is not read.
    demo.expectations.push_back(onRect("the title text", title, {0, 0}, Look::Ink, glm::vec3(1)));
    demo.expectations.push_back(onRect("the coin", coin, {0.5f, 0.5f}, Look::Exact, glm::vec3(coin->color())));
    demo.expectations.push_back(
        onRect("the play button", button, {0.12f, 0.5f}, Look::Exact, glm::vec3(button->color())));
    demo.expectations.push_back(onRect("the sign", signBack, {0.08f, 0.5f}, Look::Gray, glm::vec3(0)));
    // The sky above everything, left of the map.
    Expectation sky{"the sky", nullptr, {0, 0, 0}, true, nullptr, Look::Exact, glm::vec3(kSky)};
    // With the screen flag set, these are fractions of the picture: on 540 by 960 the pixel is
    // (270, 768), under the title panel, whose lower edge is at 848.
    sky.world = {0.5f, 0.8f, 0};
    demo.expectations.push_back(sky);
    return demo;
}

// Returns the number of failed checks, 0 when the picture is right; a file that cannot be loaded
// counts as one. The points are worked out now from the live cameras and rectangles, so call it
// while the scene still stands as it did in the picture.
int CheckScreenshot(const std::filesystem::path& file, const DemoScene& scene) {
    // Being optional lets the picture be loaded inside the try block and still be used after it.
    std::optional<sdl::Picture> loaded;
    try {
        loaded = sdl::Picture::Load(file);
    } catch (const sdl::PictureError& e) {
        std::fprintf(stderr, "check: %s\n", e.what());
        return 1;
    }
    const sdl::Picture& picture = *loaded;
    const int w = picture.width(), h = picture.height();
    int failures = 0;
    // A wrong size is counted but does not end the check. Rectangle and camera points are in the
    // screen's pixels while the picture is sampled in its own, so later lines may then fail as a
    // consequence.
    if (w != Application::screenWidth() || h != Application::screenHeight()) {
        std::fprintf(stderr, "check: the picture is %dx%d, the screen %dx%d\n", w, h, Application::screenWidth(),
                     Application::screenHeight());
        ++failures;
    }
    if (picture.LooksBlank()) {
        std::fprintf(stderr, "check: the picture looks blank (%d colours)\n", picture.DistinctColours());
        ++failures;
    }
    for (const Expectation& e : scene.expectations) {
        if (e.look == Look::Ink) {
            const float share = picture.ShareNear(sdl::ScreenPointOnRect(*e.rect, {0, 0}),
                                                  sdl::ScreenPointOnRect(*e.rect, {1, 1}), e.color);
            // Too little ink means the text is missing, too much means something else fills the
            // rectangle. A share of 0.12 passes and prints as 12%; 0.02 and 0.7 both fail.
            const bool ok = share > 0.03f && share < 0.6f;
            std::fprintf(ok ? stdout : stderr, "check: %s covers %.0f%% of its rectangle: %s\n", e.what.c_str(),
                         share * 100, ok ? "ok" : "WRONG");
            if (!ok) ++failures;
            continue;
        }
        glm::vec2 screen;
        // The order matters: a rectangle wins over the screen flag, and the camera is used only
        // when neither is set. An expectation without both must therefore carry a camera.
        if (e.rect)
            screen = sdl::ScreenPointOnRect(*e.rect, glm::vec2(e.world));
        else if (e.screenPoint)
            screen = glm::vec2(e.world.x * static_cast<float>(w), e.world.y * static_cast<float>(h));
        else
            screen = glm::vec2(e.camera->WorldToScreenPoint(e.world));
        const glm::vec3 c = picture.Sample(screen);
        const bool ok = sdl::LooksLike(e.look, c, e.color);
        // Passed checks go to stdout and failed ones to stderr, with the sampled place and colour,
        // so a failure can be judged without opening the picture.
        std::fprintf(ok ? stdout : stderr, "check: %s at (%.0f, %.0f) is (%.2f, %.2f, %.2f): %s\n", e.what.c_str(),
                     screen.x, screen.y, c.r, c.g, c.b, ok ? "ok" : "WRONG");
        if (!ok) ++failures;
    }
    return failures;
}

}  // namespace sdldemo
