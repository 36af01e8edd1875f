// Building the gallery's world, canvas and widget templates.
#include "GalleryScene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "GalleryLayout.h"
#include "GalleryOverlays.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/SoundClips.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/currency/CurrencyPanelLayout.h"
#include "framework/currency/CurrencySystem.h"
#include "framework/feedback/FeedbackSystem.h"
#include "framework/feedback/FeedbackTemplates.h"
#include "framework/popups/PopUpSystem.h"
#include "framework/tutorial/TutorialSystem.h"
#include "framework/ui/ToastMessageWindow.h"
#include "framework/windows/WindowLayout.h"
#include "framework/windows/WindowSystem.h"

namespace gallery {
namespace {

using L = GalleryLayout;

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
    camera->SetOrthographicSize(static_cast<float>(std::max(1, engine::Application::screenHeight())) / 2);
    camera->SetClipPlanes(0.3f, 1000);
    camera->SetDepth(1);
    camera->SetClearFlags(engine::CameraClearFlags::DepthOnly);
    camera->SetCullingMask(engine::LayerMask::FromLayer(L::UI_LAYER));
    return camera;
}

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

engine::ui::Canvas* MakeCanvas(engine::Camera* uiCamera) {
    engine::SceneObject* root = engine::SceneObject::Create<engine::ui::RectTransform>("Widgets");
    root->SetLayer(L::UI_LAYER);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(uiCamera);
    canvas->SetPlaneDistance(orvo::WindowSystem::PLANE_DISTANCE);
    canvas->SetReferenceResolution(L::REFERENCE_SCREEN, 0.5f);
    root->AddComponent<engine::ui::CanvasGroup>()->SetBlocksRaycasts(false);
    engine::ui::Text* title = orvo::WindowLayout::Caption(root->transform(), "Widgets", 34);
    title->SetAlignment(engine::ui::TextAlignment::Top);
    return canvas;
}

// The toast the gallery shows: the message on a dark pill that rises from below.
engine::Template Toast() {
    return engine::Template::Make<orvo::ToastMessageWindow, engine::ui::RectTransform>(
        "ToastMessageWindow", [](engine::SceneObject& root) {
            auto* toast = orvo::WindowLayout::BuildWindow<orvo::ToastMessageWindow>(root);
            root.GetComponent<engine::ui::Canvas>()->SetSortingOrder(20);
            engine::SceneObject* place =
                orvo::WindowLayout::Place(root.transform(), "Message", {0.5f, 0}, L::TOAST, L::TOAST_SIZE);
            engine::ui::Image* panel = orvo::WindowLayout::Panel(place->transform(), "Panel", {0.5f, 0.5f}, {0, 0},
                                                                 L::TOAST_SIZE, "pill", L::TOAST_PANEL);
            auto* group = panel->sceneObject().AddComponent<engine::ui::CanvasGroup>();
            group->SetAlpha(0);
            toast->textCanvasGroup = group;
            toast->textPanelRectTransform = panel->rectTransform();
            engine::ui::Text* text = orvo::WindowLayout::Caption(panel->transform(), "", 30);
            text->SetCharacterSpacing(0);
            toast->toastText = text;
        });
}

// The sound named "coin" in the content folder's audio.json; none (with a warning) when the file
// or the entry is missing or unreadable, and the coins count silently.
std::optional<orvo::Sound> CoinSound(const std::filesystem::path& contentDir) {
    if (contentDir.empty()) return std::nullopt;
    const std::filesystem::path file = contentDir / "audio.json";
    std::ifstream in(file);
    const nlohmann::json audio = nlohmann::json::parse(in, nullptr, false);
    if (audio.is_object() && audio.contains("sounds") && audio["sounds"].is_array())
        for (const nlohmann::json& entry : audio["sounds"])
            if (entry.is_object() && entry.value("name", "") == "coin" && entry.contains("file") &&
                entry["file"].is_string()) {
                orvo::Sound sound;
                sound.type = orvo::SoundType::CurrencyUpdate;
                sound.name = "coin";
                sound.clip = orvo::SoundClips::Load(contentDir / entry["file"].get<std::string>());
                sound.volume = entry.value("volume", sound.volume);
                return sound;
            }
    engine::Log::Warning("The gallery found no \"coin\" sound in {0}; the coins count silently.", file.string());
    return std::nullopt;
}

}  // namespace

GalleryScene GalleryScene::Build(const std::filesystem::path& contentDir) {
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
    scene.coins->willAbbrivate = false;          // "1,250" rather than "1.25k"
    scene.coins->sound = CoinSound(contentDir);  // played by the panel at every change it shows
    orvo::Orvo::GetSystem<orvo::CurrencySystem>()->currencyScriptables = {scene.coins};
    scene.panel = orvo::CurrencyPanelLayout::Build(canvas->transform(), scene.coins, {1, 1}, L::PANEL_FROM_TOP_RIGHT);
    // guide: end currency

    const auto spot = [&](const char* name, glm::vec2 at) {
        return &engine::ui::RectOf(*orvo::WindowLayout::Place(canvas->transform(), name, {0.5f, 0.5f}, at, {1, 1}));
    };
    scene.textSpot = spot("TextBubbleSpot", L::TEXT_BUBBLE);
    for (int i = 0; i < 3; ++i) scene.emojiSpots[i] = spot("EmojiBubbleSpot", L::EMOJI_BUBBLES[i]);

    // guide: feedback-setup
    auto* feedback = orvo::Orvo::GetSystem<orvo::FeedbackSystem>();
    feedback->feedbackPrefabs = {orvo::FeedbackTemplates::Text(), orvo::FeedbackTemplates::Emoji()};
    feedback->SetCanvas(canvas);  // without it, the static main canvas
    // guide: end feedback-setup
    orvo::Orvo::GetSystem<orvo::WindowSystem>()->windowPrefabs.push_back(Toast());
    // Pop-ups and hand tutorials stand in the static canvas's safe area.
    engine::Instantiate(GalleryOverlays::StaticCanvas());
    orvo::Orvo::GetSystem<orvo::PopUpSystem>()->popupPrefabs = {GalleryOverlays::SettingsPopUp()};
    orvo::Orvo::GetSystem<orvo::TutorialSystem>()->handTutorialPrefabs = {GalleryOverlays::TapHand()};
    return scene;
}

}  // namespace gallery
