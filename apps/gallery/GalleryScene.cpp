// Building the gallery's world, canvas and widget templates.
#include "GalleryScene.h"

#include <algorithm>

#include "GalleryLayout.h"
#include "engine/core/Application.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/currency/CurrencyPanelLayout.h"
#include "framework/currency/CurrencySystem.h"
#include "framework/feedback/FeedbackSystem.h"
#include "framework/feedback/FeedbackTemplates.h"
#include "framework/ui/ToastMessageWindow.h"
#include "framework/windows/WindowLayout.h"
#include "framework/windows/WindowSystem.h"

namespace gallery {
namespace {

using L = GalleryLayout;

// The camera hangs 10 units above the chest. A half height of 6 shows 12 world units from top to
// bottom, so on the 960-pixel reference screen one unit is 80 pixels and the view is 540 / 80 =
// 6.75 units wide.
void MakeMainCamera() {
    engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
    object->SetTag(orvo::CameraSystem::MAIN_CAMERA_TAG);
    object->transform().SetPosition(L::CAMERA);
    object->transform().SetEulerAngles({90, 0, 0});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(L::CAMERA_SIZE);
    camera->SetClipPlanes(0.3f, 100);
    camera->SetClearColor(L::SKY);
    // The UI layer is left out here and is the only one the UI camera draws, so each widget is
    // drawn by one camera and not by both.
    camera->SetCullingMask(engine::LayerMask::Everything().Without(L::UI_LAYER));
}

engine::Camera* MakeUICamera() {
    engine::SceneObject* object = engine::SceneObject::Create("UI Camera");
    object->SetTag(orvo::CameraSystem::UI_CAMERA_TAG);
    object->SetLayer(L::UI_LAYER);
    // Far from the world, so the canvas it draws stands out of the main camera's way.
    object->transform().SetPosition({0, 0, -1000});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // Half the window's height in pixels makes one world unit one pixel for this camera: a
    // 960-pixel window gives 480. The max keeps the size above zero (0.5) if the screen height is
    // reported as 0.
    camera->SetOrthographicSize(static_cast<float>(std::max(1, engine::Application::screenHeight())) / 2);
    camera->SetClipPlanes(0.3f, 1000);
    // The greater depth puts this camera after the main one, and clearing only the depth keeps the
    // world's picture behind the widgets. Clearing the colour too would wipe the chest and the
    // ground.
    camera->SetDepth(1);
    camera->SetClearFlags(engine::CameraClearFlags::DepthOnly);
    camera->SetCullingMask(engine::LayerMask::FromLayer(L::UI_LAYER));
    return camera;
}

// The chest is a cube one unit high around y = 0, so its underside is at -0.5, and the ground at
// -0.6 stays just below it. The ground has the sky's colour and so blends into the camera's
// background. Seen from above, the chest measures 1.4 × 80 = 112 by 80 reference pixels.
void MakeWorld() {
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    ground->transform().SetPosition({0, -0.6f, 0});
    ground->transform().SetLocalScale({40, 1, 40});
    ground->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Plane, engine::Material("Ground", L::SKY));
    engine::SceneObject* chest = engine::SceneObject::Create("Chest");
    chest->transform().SetPosition(L::CHEST);
    chest->transform().SetLocalScale({1.4f, 1, 1});
    chest->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cube, engine::Material("Chest", L::CHEST_COLOUR));
}

// The root must be on the UI layer, or the UI camera would skip it. In a 1080 × 1920 window both
// sides are twice the reference, so offsets in GalleryLayout cover twice as many screen pixels.
engine::ui::Canvas* MakeCanvas(engine::Camera* uiCamera) {
    engine::SceneObject* root = engine::SceneObject::Create<engine::ui::RectTransform>("Widgets");
    root->SetLayer(L::UI_LAYER);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);
    canvas->SetPlaneDistance(orvo::WindowSystem::PLANE_DISTANCE);
    canvas->SetReferenceResolution(L::REFERENCE_SCREEN, 0.5f);
    // The widgets are only looked at, so the group lets taps pass through them.
    root->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
    engine::ui::Text* title = orvo::WindowLayout::Caption(root->transform(), "Widgets", 34);
    title->SetAlignment(engine::ui::TextAlignment::Top);
    return canvas;
}

// The toast the gallery shows: the message on a dark pill that rises from below.
engine::Template Toast() {
    // The order of 20 keeps the toast below the static canvas, which has 30. "Message" is a fixed
    // place near the bottom, and the panel inside it is the part handed to the toast to move, so
    // its motion is relative to that place.
    return engine::Template::Make<orvo::ToastMessageWindow, engine::ui::RectTransform>(
        "ToastMessageWindow", [](engine::SceneObject& root) {
            auto* toast = orvo::WindowLayout::BuildWindow<orvo::ToastMessageWindow>(root);
            root.GetComponent<engine::ui::Canvas>()->SetSortingOrder(20);
            engine::SceneObject* place =
                orvo::WindowLayout::Place(root.transform(), "Message", {0.5f, 0}, L::TOAST, L::TOAST_SIZE);
            engine::ui::Image* panel = orvo::WindowLayout::Panel(place->transform(), "Panel", {0.5f, 0.5f}, {0, 0},
                                                                 L::TOAST_SIZE, "pill", L::TOAST_PANEL);
            auto* group = panel->sceneObject().AddComponent<engine::ui::CanvasGroup>();
            // The panel starts invisible. The group sits on the panel, above the text in the tree,
            // so one alpha fades the pill and the message together.
            group->SetAlpha(0);
            toast->textCanvasGroup = group;
            toast->textPanelRectTransform = panel->rectTransform();
            // The text is empty in the template; the message arrives with ShowPanel each time the
            // toast is shown.
            engine::ui::Text* text = orvo::WindowLayout::Caption(panel->transform(), "", 30);
            text->SetCharacterSpacing(0);
            toast->toastText = text;
        });
}

}  // namespace

// The UI camera comes before the canvas that it draws, and the canvas before the panel and spots
// placed on it. The engine and the framework's systems must be running already, since they are
// looked up here. Call it once per run: a second call would add a second set of objects and
// another toast template.
GalleryScene GalleryScene::Build() {
    MakeMainCamera();
    engine::Camera* uiCamera = MakeUICamera();
    MakeWorld();
    engine::ui::Canvas* canvas = MakeCanvas(uiCamera);

    GalleryScene scene;
    scene.canvas = canvas;
    // guide: currency
    scene.coins = std::make_shared<orvo::CurrencyData>();
    scene.coins->key = "Coin";  // stored as "Orvo.Currency.Coin"
    scene.coins->icon = "gold";
    scene.coins->willAbbrivate = false;  // "1,250" rather than "1.25k"
    // This replaces the system's whole list, so the coin is its one currency. The system and the
    // scene share the same CurrencyData object, which is the one the script changes through
    // scene.coins.
    orvo::Orvo::GetSystem<orvo::CurrencySystem>()->currencyScriptables = {scene.coins};
    // The anchor {1, 1} is the canvas's top-right corner, so on the reference screen the offset
    // lands at (540 - 150, 960 - 70) = (390, 890) from the bottom-left.
    scene.panel = orvo::CurrencyPanelLayout::Build(canvas->transform(), scene.coins, {1, 1}, L::PANEL_FROM_TOP_RIGHT);
    // guide: end currency

    const auto spot = [&](const char* name, glm::vec2 at) {
        // A spot is a bare 1 × 1 rectangle anchored at the canvas's middle, used only for its
        // position. TEXT_BUBBLE {0, 170} comes to (270, 650) on the reference screen.
        return &engine::ui::RectOf(*orvo::WindowLayout::Place(canvas->transform(), name, {0.5f, 0.5f}, at, {1, 1}));
    };
    scene.textSpot = spot("TextBubbleSpot", L::TEXT_BUBBLE);
    // The 3 must match both the emojiSpots array and the EMOJI_BUBBLES list; change them together.
    for (int i = 0; i < 3; ++i) scene.emojiSpots[i] = spot("EmojiBubbleSpot", L::EMOJI_BUBBLES[i]);

    // guide: feedback-setup
    auto* feedback = orvo::Orvo::GetSystem<orvo::FeedbackSystem>();
    // GalleryScript creates one kind of bubble from each of these two templates, so both have to
    // be in the list before the showcase starts.
    feedback->feedbackPrefabs = {orvo::FeedbackTemplates::Text(), orvo::FeedbackTemplates::Emoji()};
    feedback->SetCanvas(canvas);  // without it, the static main canvas
    // guide: end feedback-setup
    orvo::Orvo::GetSystem<orvo::WindowSystem>()->windowPrefabs.push_back(Toast());
    return scene;
}

}  // namespace gallery
