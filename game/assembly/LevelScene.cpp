// The level scene's objects, laid out for the level about to be played.
#include "game/assembly/LevelScene.h"

#include <algorithm>
#include <array>

#include "engine/core/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "framework/ui/LevelNumberLabel.h"
#include "framework/ui/LineLabel.h"
#include "framework/ui/NonMainSceneCanvas.h"
#include "game/assembly/HouseBuilder.h"
#include "game/assembly/LevelIntroCard.h"
#include "game/assembly/ScreenFrame.h"
#include "game/house/Layers.h"
#include "game/house/Main.h"
#include "game/house/RoomSlider.h"
#include "game/presentation/InfoText.h"
#include "game/presentation/Timer.h"
#include "game/screens/ScreenLayout.h"

namespace house {
namespace {

const LevelRecord* CurrentRecord(const GameContent& content) {
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    if (!levels || !levels->CurrentLevel()) return nullptr;
    const std::string& id = levels->CurrentLevel()->ID();
    for (const LevelRecord& record : content.levels)
        if (record.id == id) return &record;
    return nullptr;
}

// How far a room reaches from its pivot, turned any way: the farthest footprint edge along ±x, ±z.
float Reach(const RoomTemplate& room) {
    const glm::vec2 pivot = room.Centroid();
    float reach = 0.5f;
    for (CellPos cell : room.cells) {
        const glm::vec2 d = glm::abs(glm::vec2(cell) - pivot) + glm::vec2(0.5f);
        reach = std::max({reach, d.x, d.y});
    }
    return reach;
}

float LevelReach(const GameContent& content, const LevelRecord* level) {
    float reach = 1;
    if (level)
        for (const auto& entry : level->rooms)
            if (const RoomTemplate* room = entry ? content.FindRoom(*entry) : nullptr)
                reach = std::max(reach, Reach(*room));
    return reach;
}

int TrayRoomCount(const LevelRecord* level) {
    if (!level) return 0;
    return static_cast<int>(
        std::count_if(level->rooms.begin(), level->rooms.end(), [](const auto& e) { return e.has_value(); }));
}

engine::Camera* MakeMainCamera(const CameraPlacement& placement, engine::Color sky) {
    engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
    object->SetTag(orvo::CameraSystem::MAIN_CAMERA_TAG);
    object->transform().SetPosition(placement.pos);
    object->transform().SetEulerAngles(placement.rot);
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(placement.orthoSize);
    camera->SetClipPlanes(0.3f, 200);
    camera->SetClearColor(sky);
    camera->SetCullingMask(engine::LayerMask::Everything().Without(LevelTuning::UILayer));
    return camera;
}

void MakeUICamera() {
    engine::SceneObject* object = engine::SceneObject::Create("UI Camera");
    object->SetTag(orvo::CameraSystem::UI_CAMERA_TAG);
    object->SetLayer(LevelTuning::UILayer);
    // Far from the house: the canvases it draws stand in front of it, out of the main camera's way.
    object->transform().SetPosition({0, 0, -1000});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(static_cast<float>(std::max(1, engine::Application::screenHeight())) / 2);
    camera->SetClipPlanes(0.3f, 1000);
    camera->SetDepth(1);
    camera->SetClearFlags(engine::CameraClearFlags::DepthOnly);
    camera->SetCullingMask(engine::LayerMask::FromLayer(LevelTuning::UILayer));
}

using engine::ui::RectOf;

bool TeachesHowToPlay() {
    const auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    return !levels || levels->HighestLevelNumber() <= LevelTuning::TaughtLevels;
}

// The level's own interface, laid out like the windows for a 540 × 960 reference screen.
engine::SceneObject* MakeLevelCanvas() {
    engine::SceneObject* canvasObject = engine::SceneObject::Create<engine::ui::RectTransform>("Level Canvas");
    canvasObject->AddComponent<engine::ui::Canvas>()->SetReferenceResolution(LevelTuning::ReferenceScreen, 0.5f);
    // Drawn by the UI camera at the windows' depth, like the start-up scene's windows.
    canvasObject->AddComponent<orvo::NonMainSceneCanvas>();
    return canvasObject;
}

// The countdown of a timed level, under the play window's level bar; it takes no touches.
void MakeTimer(engine::SceneObject& canvasObject) {
    engine::SceneObject* badge =
        engine::SceneObject::Create<engine::ui::RectTransform>("Timer", &canvasObject.transform());
    RectOf(*badge).SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(*badge).SetSizeDelta(LevelTuning::TimerSize);
    RectOf(*badge).SetAnchoredPosition({0, -LevelTuning::TimerTop - LevelTuning::TimerSize.y / 2});
    auto* back = badge->AddComponent<engine::ui::Image>();
    back->SetSprite("pill");
    back->SetColor({0.16f, 0.19f, 0.24f, 0.85f});
    back->SetRaycastTarget(false);
    engine::ui::Text* label =
        orvo::LineLabel(badge->transform(), "Time", "", 6, LevelTuning::TimerSize.y - 12, 34, engine::colors::White);
    // Made last, once the label it writes to is in place: its creation hook shows the full time.
    engine::World::BuildScope build;
    badge->AddComponent<Timer>()->_timerText = label;
}

// The card over the top of the screen until the first touch. It takes no touches.
void MakeIntroCard(engine::SceneObject& canvasObject) {
    engine::SceneObject* card =
        engine::SceneObject::Create<engine::ui::RectTransform>("Intro Card", &canvasObject.transform());
    RectOf(*card).SetAnchors({0.5f, 1}, {0.5f, 1});
    const bool teach = TeachesHowToPlay();
    const float height = teach ? LevelTuning::IntroCardTeachHeight : LevelTuning::IntroCardHeight;
    RectOf(*card).SetSizeDelta({LevelTuning::IntroCardWidth, height});
    RectOf(*card).SetAnchoredPosition({0, -(LevelTuning::IntroCardTop + height / 2)});
    auto* panel = card->AddComponent<engine::ui::Image>();
    panel->SetSprite("panel");
    panel->SetColor({1, 1, 1, 0.9f});
    panel->SetRaycastTarget(false);
    card->AddComponent<LevelIntroCard>();
    const engine::Color ink{0.16f, 0.19f, 0.24f, 1};
    auto* number = orvo::LineLabel(card->transform(), "Level", "", 12, 52, 40, {0.55f, 0.29f, 0.23f, 1})
                       ->sceneObject()
                       .AddComponent<orvo::LevelNumberLabel>();
    number->format = "Level {0}";
    if (!teach) return;
    // The hint lines share one object across the card; on the first two levels it is the info
    // text, which opens the level's hand tutorial and goes at the first touch.
    engine::SceneObject* hint = engine::SceneObject::Create<engine::ui::RectTransform>("Hint", &card->transform());
    RectOf(*hint).SetAnchors({0, 0}, {1, 1});
    RectOf(*hint).SetSizeDelta({0, 0});
    orvo::LineLabel(hint->transform(), "Hint", "Drag a room into the house", 70, 36, 28, ink);
    orvo::LineLabel(hint->transform(), "Turn Hint", "tap it in the tray to turn it", 106, 30, 22,
                    {0.4f, 0.43f, 0.48f, 1});
    const auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    if (levels && levels->HighestLevelNumber() <= InfoText::LAST_LEVEL) hint->AddComponent<InfoText>();
}

}  // namespace

ScreenFit LevelScene::Fit(const GameContent& content, const LevelRecord* record, bool teaches) {
    ScreenFit fit;
    const CameraPlacement placement = record ? record->camera : CameraPlacement{};
    fit.reference.position = placement.pos;
    fit.reference.rotation = engine::QuatFromEuler(placement.rot);
    fit.reference.orthoSize = placement.orthoSize;
    const HouseLayout* house = record ? content.FindHouse(record->house) : nullptr;
    if (house) {
        const float w = static_cast<float>(house->width), h = static_cast<float>(house->height);
        fit.board.boundsMin = {-0.5f, 0, -0.5f};
        fit.board.boundsMax = {w - 0.5f, LevelTuning::BoardHeight, h - 0.5f};
        // The end sequence keeps the level camera's x and scale and swings to the closing view's
        // height, depth and turn: that is the finished house on the reference screen.
        fit.closingReference = fit.reference;
        fit.closingReference.position.y = house->closingCamera.pos.y;
        fit.closingReference.position.z = house->closingCamera.pos.z;
        fit.closingReference.rotation = engine::QuatFromEuler(house->closingCamera.rot);
        // The back bushes' crowns.
        const float reach = HouseLook::BushReach - HouseLook::BushInset;
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? -HouseLook::BushInset : w - 1 + HouseLook::BushInset;
            fit.clearOfCards[static_cast<size_t>(side)] = {{x - reach, 0, h + 0.2f - reach},
                                                           {x + reach, LevelTuning::BushHeight, h + 0.2f + reach}};
        }
        // The house up to its roof's ridge and chimney, and the garden around it: the flower beds
        // and the bushes at the corners.
        fit.closing.boundsMin = {-0.5f - HouseLook::RoofGableOverhang, 0, -0.5f - HouseLook::RoofEaveOverhang};
        fit.closing.boundsMax = {w - 0.5f + HouseLook::RoofGableOverhang, house->roof.height + LevelTuning::RoofRise,
                                 (h - 1) / 2 + h / 4};
        // Across, up to the bushes' middles: the portrait phone's closing view shows no more.
        fit.closing.alsoInView.push_back({{-HouseLook::BushInset, 0, -0.2f - reach},
                                          {w - 1 + HouseLook::BushInset, LevelTuning::BushHeight, h + 0.2f + reach}});
    }
    const float cards =
        LevelTuning::IntroCardTop + (teaches ? LevelTuning::IntroCardTeachHeight : LevelTuning::IntroCardHeight);
    fit.topReserve =
        std::max(cards, ScreenLayout::LevelPanelTop + ScreenLayout::LevelPanelSize.y / 2) + LevelTuning::BoardClearance;
    fit.trayReach = LevelReach(content, record);
    fit.cardWidth = std::max(LevelTuning::IntroCardWidth, ScreenLayout::LevelPanelSize.x);
    return fit;
}

float LevelScene::SlotSpacing(const GameContent& content, const LevelRecord& level) {
    return 2 * LevelReach(content, &level) + LevelTuning::SlotGap;
}

void LevelScene::Build(engine::Scene /*scene*/, const GameContent& content) {
    const LevelRecord* record = CurrentRecord(content);
    const HouseLayout* house = record ? content.FindHouse(record->house) : nullptr;
    const EnvironmentData environment = house ? house->environment : EnvironmentData{};
    MakeMainCamera(record ? record->camera : CameraPlacement{}, environment.sky);
    MakeUICamera();

    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    ground->transform().SetPosition({0, -0.05f, 0});
    ground->transform().SetLocalScale({400, 1, 400});
    ground->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Plane,
                                               engine::Material("Ground", environment.ground));

    // The tray and its band; ScreenFrame puts them along the bottom of the screen.
    const float reach = LevelReach(content, record);
    const float spacing = 2 * reach + LevelTuning::SlotGap;
    const int trayRooms = TrayRoomCount(record);
    const float lastSlot = static_cast<float>(std::max(0, trayRooms - 1)) * spacing;
    engine::SceneObject* anchor = engine::SceneObject::Create("Tray Anchor");
    // A band of darker grass under the tray, across the screen: where the rooms wait reads as
    // apart from where the house stands. It stays while the tray scrolls over it.
    const engine::Color bandColour{environment.ground.r * 0.86f, environment.ground.g * 0.86f,
                                   environment.ground.b * 0.86f, 1};
    engine::SceneObject* band = engine::SceneObject::Create("Tray Band");
    band->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Plane, engine::Material("TrayBand", bandColour));
    // A lighter edge along its far side.
    engine::SceneObject* edge = engine::SceneObject::Create("Tray Band Edge");
    edge->AddComponent<engine::MeshRenderer>(
        engine::PrimitiveKind::Plane,
        engine::Material("TrayBandEdge",
                         {std::min(1.0f, environment.ground.r * 1.12f), std::min(1.0f, environment.ground.g * 1.12f),
                          std::min(1.0f, environment.ground.b * 1.12f), 1}));

    engine::SceneObject* trayObject = engine::SceneObject::Create("Tray", &anchor->transform());
    trayObject->SetLayer(Layers::Tray);
    auto* tray = trayObject->AddComponent<RoomSlider>(LevelTuning::SlideSpeed);
    // Wide enough to lie under the whole screen however far the tray has scrolled.
    constexpr float screenWidths = 60;
    trayObject->AddComponent<engine::BoxCollider>(glm::vec3(lastSlot + 2 * screenWidths, 0.1f, 2 * reach + 0.4f),
                                                  glm::vec3(lastSlot / 2, -0.05f, 0));

    engine::SceneObject* canvasObject = MakeLevelCanvas();
    MakeIntroCard(*canvasObject);
    if (record && record->seconds > 0) MakeTimer(*canvasObject);

    engine::SceneObject* guide = engine::SceneObject::Create("Guide");

    engine::SceneObject* entry = engine::SceneObject::Create("Main");
    Main::Settings settings;
    settings.roomSlider = tray;
    settings.roomSpawnOffsetInX = spacing;
    settings.roomParent = &trayObject->transform();
    settings.roomLayerMask = Layers::RoomMask;
    settings.gridLayerMask = Layers::BoardMask;
    settings.sliderLayerMask = Layers::TrayMask;
    settings.roomMoveLimit = LevelTuning::RoomMoveLimit;
    settings.roomSlideLimit = LevelTuning::RoomSlideLimit;
    settings.helperTransform = &guide->transform();
    auto* main = entry->AddComponent<Main>(settings);

    // After Main: Main puts the camera where the level's data says, this fits it to the screen.
    ScreenFrame::Settings frame;
    frame.fit = Fit(content, record, TeachesHowToPlay());
    frame.slotSpacing = spacing;
    frame.trayRooms = trayRooms;
    frame.trayAnchor = &anchor->transform();
    frame.tray = tray;
    frame.band = &band->transform();
    frame.bandEdge = &edge->transform();
    frame.main = main;
    engine::SceneObject::Create("Screen Frame")->AddComponent<ScreenFrame>(frame);
}

}  // namespace house
