// The demo scene and its screenshot check.
#include "DemoScene.h"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>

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
constexpr int kSignLayer = 5;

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

    void OnEnable() override { Gestures::OnFingerTap().Add(this, &DemoController::OnTap); }
    void OnDisable() override { Gestures::OnFingerTap().Remove(this, &DemoController::OnTap); }

    void OnTap(const Finger& finger) {
        RaycastHit hit;
        auto* source = GetComponent<AudioSource>();
        if (camera && Physics::Raycast(camera->ScreenPointToRay(finger.screenPosition), hit)) {
            if (auto* renderer = hit.collider->GetComponent<MeshRenderer>()) {
                Material& m = renderer->material();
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

MeshRenderer* Shape(const char* name, PrimitiveKind kind, glm::vec3 position, glm::vec3 scale, Color color) {
    SceneObject* object = SceneObject::Create(name);
    object->transform().SetPosition(position);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>(kind, Material(name, color));
    object->AddComponent<BoxCollider>(PrimitiveBounds(kind).size);
    return renderer;
}

ui::RectTransform& RectOf(SceneObject* object) { return static_cast<ui::RectTransform&>(object->transform()); }

// A rectangle anchored at a point of its parent (fractions), offset from it, of a fixed size.
SceneObject* UiRect(const char* name, Transform& parent, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size) {
    SceneObject* object = SceneObject::Create<ui::RectTransform>(name, &parent);
    ui::RectTransform& rt = RectOf(object);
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
    RectOf(object).SetAnchors({0, 0}, {1, 1});  // fills its parent
    RectOf(object).SetSizeDelta({-16, 0});
    auto* label = object->AddComponent<ui::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    return label;
}

}  // namespace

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
    demo.insetCamera->SetRect({0.62f, 0.74f, 0.34f, 0.22f});
    demo.insetCamera->SetDepth(1);
    demo.insetCamera->SetClearColor(kInsetSky);
    demo.insetCamera->SetCullingMask(LayerMask::Everything().Without(kSignLayer));  // the map shows no signs

    Shape("Ground", PrimitiveKind::Plane, {0, 0, 0}, {14, 1, 14}, {0.35f, 0.62f, 0.3f, 1});
    MeshRenderer* red = Shape("Red Cube", PrimitiveKind::Cube, {-1.6f, 0.5f, 0}, {1, 1, 1}, {0.85f, 0.15f, 0.12f, 1});
    red->transform().SetEulerAngles({0, 20, 0});
    MeshRenderer* blue = Shape("Blue Sphere", PrimitiveKind::Sphere, {1.6f, 0.6f, 0}, {1.2f, 1.2f, 1.2f}, {0.15f, 0.3f, 0.9f, 1});
    MeshRenderer* yellow = Shape("Yellow Cylinder", PrimitiveKind::Cylinder, {0, 0.6f, 1.8f}, {0.9f, 1.2f, 0.9f}, {0.95f, 0.8f, 0.15f, 1});
    // An orange room that is not yet in its place shows gray.
    MeshRenderer* room = Shape("Gray Room", PrimitiveKind::Cube, {0, 0.35f, -1.6f}, {1.6f, 0.7f, 1.0f}, {0.95f, 0.55f, 0.1f, 1});
    room->material().SetFloat("_Transition", 1);

    SceneObject* fountain = SceneObject::Create("Fountain");
    fountain->transform().SetPosition({0, 1.6f, 0.3f});
    fountain->AddComponent<ParticleEffect>(ParticleEffectSettings{
        .duration = 1, .loop = true, .playOnEnable = true,
        .emission = {.rateOverTime = 40, .burstCount = 10, .startLifetime = 1.2f, .startSpeed = 0.8f,
                     .startSize = 0.18f, .startColor = {1, 0.95f, 0.6f, 0.9f}, .shapeRadius = 0.2f}});

    SceneObject* controllerObject = SceneObject::Create("Demo");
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
    UiText("Coins", coin->transform(), "1,250", 30, {0.1f, 0.1f, 0.1f, 1}, ui::TextAlignment::Left)
        ->rectTransform()->SetOffsetMin({56, 0});
    SceneObject* hint = UiRect("Hint", root, {0.5f, 0}, {0, 200}, {480, 60});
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
    RectOf(signObject).SetSizeDelta({160, 50});
    RectOf(signObject).SetLocalScale(glm::vec3(0.01f));
    RectOf(signObject).SetPosition({-1.6f, 1.55f, 0});
    RectOf(signObject).SetEulerAngles({35, 0, 0});
    ui::Image* signBack = UiImage("Sign Back", signObject->transform(), {0.5f, 0.5f}, {0, 0}, {160, 50}, "", colors::White);
    UiText("Sign Text", signBack->transform(), "Red", 36, {0.6f, 0.05f, 0.05f, 1});

    const Camera* main = demo.mainCamera;
    const Camera* inset = demo.insetCamera;
    auto top = [](const MeshRenderer* r) { return r->bounds().center + glm::vec3(0, r->bounds().extents().y * 0.6f, 0); };
    demo.expectations = {
        {"the red cube", main, top(red) - glm::vec3(0, 0.35f, 0.2f), false, nullptr, Look::Red},
        {"the blue sphere", main, blue->bounds().center, false, nullptr, Look::Blue},
        {"the yellow cylinder", main, top(yellow), false, nullptr, Look::Yellow},
        {"the gray room", main, top(room), false, nullptr, Look::Gray},
        {"the ground", main, {2.8f, 0, -2.4f}, false, nullptr, Look::Green},
        {"the red cube from above", inset, {-1.6f, 1, 0}, false, nullptr, Look::Red},
        {"the ground from above", inset, {-2.6f, 0, -2.4f}, false, nullptr, Look::Green},
    };
    auto onRect = [](const char* what, const ui::Graphic* g, glm::vec2 at, Look look, glm::vec3 color) {
        Expectation e{what, nullptr, glm::vec3(at, 0), false, g->rectTransform(), look, color};
        return e;
    };
    demo.expectations.push_back(onRect("the title panel", panel, {0.04f, 0.5f}, Look::Exact, glm::vec3(panel->color())));
    demo.expectations.push_back(onRect("the title text", title, {0, 0}, Look::Ink, glm::vec3(1)));
    demo.expectations.push_back(onRect("the coin", coin, {0.5f, 0.5f}, Look::Exact, glm::vec3(coin->color())));
    demo.expectations.push_back(onRect("the play button", button, {0.12f, 0.5f}, Look::Exact, glm::vec3(button->color())));
    demo.expectations.push_back(onRect("the sign", signBack, {0.08f, 0.5f}, Look::Gray, glm::vec3(0)));
    // The sky above everything, left of the map.
    Expectation sky{"the sky", nullptr, {0, 0, 0}, true, nullptr, Look::Exact, glm::vec3(kSky)};
    sky.world = {0.5f, 0.8f, 0};
    demo.expectations.push_back(sky);
    return demo;
}

namespace {

glm::vec3 Sample(const unsigned char* pixels, int w, int h, glm::vec2 screen) {
    // Screen y counts from the bottom; picture rows from the top. A 3 × 3 mean evens out edges.
    const int cx = static_cast<int>(std::floor(screen.x)), cy = h - 1 - static_cast<int>(std::floor(screen.y));
    glm::vec3 sum(0);
    int n = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = std::clamp(cx + dx, 0, w - 1), y = std::clamp(cy + dy, 0, h - 1);
            const unsigned char* p = pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            sum += glm::vec3(p[0], p[1], p[2]) / 255.0f;
            ++n;
        }
    return sum / static_cast<float>(n);
}

bool Matches(const Expectation& e, glm::vec3 c) {
    const float r = c.r, g = c.g, b = c.b;
    switch (e.look) {
        case Look::Exact:
            return std::abs(r - e.color.r) < 0.04f && std::abs(g - e.color.g) < 0.04f && std::abs(b - e.color.b) < 0.04f;
        case Look::Red: return r > 0.35f && r > 2 * g && r > 2 * b;
        case Look::Green: return g > 0.3f && g > 1.3f * r && g > 1.3f * b;
        case Look::Blue: return b > 0.35f && b > 1.6f * r && b > 1.3f * g;
        case Look::Yellow: return r > 0.45f && g > 0.35f && b < 0.5f * g;
        case Look::Gray:
            return r > 0.2f && std::abs(r - g) < 0.05f && std::abs(g - b) < 0.05f && std::abs(r - b) < 0.05f;
        case Look::Ink: break;  // a region, see InkShare
    }
    return false;
}

// The screen point at fractions `at` of a UI rectangle, through its canvas.
glm::vec2 OnRect(const ui::RectTransform& rect, glm::vec2 at) {
    std::array<glm::vec3, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    rect.GetWorldCorners(corners);
    const glm::vec3 world = corners[0] + (corners[3] - corners[0]) * at.x + (corners[1] - corners[0]) * at.y;
    const ui::Canvas* canvas = ui::Canvas::Enclosing(rect);
    return glm::vec2(canvas ? canvas->WorldToScreenPoint(world) : world);
}

// The share of the rectangle's pixels within 0.15 of color on every channel.
float InkShare(const unsigned char* pixels, int w, int h, const ui::RectTransform& rect, glm::vec3 color) {
    const glm::vec2 a = OnRect(rect, {0, 0}), b = OnRect(rect, {1, 1});
    const int x0 = std::clamp(static_cast<int>(std::min(a.x, b.x)), 0, w - 1), x1 = std::clamp(static_cast<int>(std::max(a.x, b.x)), 0, w - 1);
    const int y0 = std::clamp(static_cast<int>(std::min(a.y, b.y)), 0, h - 1), y1 = std::clamp(static_cast<int>(std::max(a.y, b.y)), 0, h - 1);
    int near = 0, all = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const unsigned char* p = pixels + (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            const glm::vec3 c = glm::vec3(p[0], p[1], p[2]) / 255.0f;
            const glm::vec3 d = glm::abs(c - color);
            if (d.r < 0.15f && d.g < 0.15f && d.b < 0.15f) ++near;
            ++all;
        }
    return all ? static_cast<float>(near) / static_cast<float>(all) : 0;
}

}  // namespace

int CheckScreenshot(const std::filesystem::path& file, const DemoScene& scene) {
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        std::fprintf(stderr, "check: cannot read %s\n", file.string().c_str());
        return 1;
    }
    int failures = 0;
    if (w != Application::screenWidth || h != Application::screenHeight) {
        std::fprintf(stderr, "check: the picture is %dx%d, the screen %dx%d\n", w, h, Application::screenWidth,
                     Application::screenHeight);
        ++failures;
    }
    // Not blank: a drawn scene has many colours.
    std::set<uint32_t> colors;
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h) && colors.size() < 1000; i += 7) {
        const unsigned char* p = pixels + i * 4;
        colors.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
    }
    if (colors.size() < 50) {
        std::fprintf(stderr, "check: the picture looks blank (%zu colours)\n", colors.size());
        ++failures;
    }
    for (const Expectation& e : scene.expectations) {
        if (e.look == Look::Ink) {
            const float share = InkShare(pixels, w, h, *e.rect, e.color);
            const bool ok = share > 0.03f && share < 0.6f;
            std::fprintf(ok ? stdout : stderr, "check: %s covers %.0f%% of its rectangle: %s\n", e.what.c_str(),
                         share * 100, ok ? "ok" : "WRONG");
            if (!ok) ++failures;
            continue;
        }
        glm::vec2 screen;
        if (e.rect)
            screen = OnRect(*e.rect, glm::vec2(e.world));
        else if (e.screenPoint)
            screen = glm::vec2(e.world.x * static_cast<float>(w), e.world.y * static_cast<float>(h));
        else
            screen = glm::vec2(e.camera->WorldToScreenPoint(e.world));
        const glm::vec3 c = Sample(pixels, w, h, screen);
        const bool ok = Matches(e, c);
        std::fprintf(ok ? stdout : stderr, "check: %s at (%.0f, %.0f) is (%.2f, %.2f, %.2f): %s\n", e.what.c_str(),
                     screen.x, screen.y, c.r, c.g, c.b, ok ? "ok" : "WRONG");
        if (!ok) ++failures;
    }
    stbi_image_free(pixels);
    return failures;
}

}  // namespace sdldemo
