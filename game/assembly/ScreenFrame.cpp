// Fitting the level scene to the screen: the camera over the board, the tray and its band.
#include "game/assembly/ScreenFrame.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "game/assembly/LevelScene.h"
#include "game/screens/ScreenLayout.h"

namespace house {
namespace {

// The ground point at a screen point, or the origin when the camera does not see the ground there.
glm::vec3 GroundUnder(const engine::Camera& camera, glm::vec2 screen) {
    const engine::Ray ray = camera.ScreenPointToRay(screen);
    float enter = 0;
    return engine::Plane().Raycast(ray, enter) ? ray.GetPoint(enter) : glm::vec3(0);
}

// A tray room's first slot stands at least this far in from the screen's side, as a fraction of
// the screen's shorter side: a thumb can press it without the screen's edge in the way.
constexpr float kTrayInset = 0.14f;
// The tray band: the room's own reach, a little grass around it, the height of its walls.
constexpr float kTrayGrass = 0.35f;
constexpr float kRoomHeight = 1.0f;
constexpr float kTrayMarginPixels = 12;
// Sweeps of the fit: the tray's height follows the camera's scale and the scale the free area.
constexpr int kFitSweeps = 4;

float PixelsPerUnit(glm::vec2 screen, float orthoSize) { return screen.y / (2 * orthoSize); }

}  // namespace

float ScreenFrame::TrayPixels(glm::vec2 screen, float pixelsPerUnit) const {
    const glm::vec3 up = _settings.reference.rotation * glm::vec3(0, 1, 0);
    const float depth = 2 * (_settings.trayReach + kTrayGrass);
    return (depth * std::abs(up.z) + kRoomHeight * std::abs(up.y)) * pixelsPerUnit +
           kTrayMarginPixels * ScreenLayout::Scale(screen);
}

engine::Rect ScreenFrame::FreeArea(glm::vec2 screen, engine::Rect safeArea, float pixelsPerUnit) const {
    const float bottom = safeArea.y + TrayPixels(screen, pixelsPerUnit);
    const float top = safeArea.y + safeArea.height - _settings.topReserve * ScreenLayout::Scale(screen);
    return {safeArea.x, bottom, safeArea.width, std::max(0.0f, top - bottom)};
}

void ScreenFrame::Apply() {
    const glm::vec2 screen(static_cast<float>(engine::Application::screenWidth()),
                           static_cast<float>(engine::Application::screenHeight()));
    const engine::Rect safeArea = engine::Application::safeArea();
    _appliedScreen = screen;
    _appliedSafeArea = safeArea;
    if (!(screen.x >= 1 && screen.y >= 1)) return;
    const house::Main* main = _settings.main.Get();
    const bool sequenceBegun = main && main->RoomManager() && main->RoomManager()->Completed();
    PlaceCamera(screen, safeArea, sequenceBegun);
    PlaceTray(screen, safeArea);
}

void ScreenFrame::OnLateUpdate() {
    const glm::vec2 screen(static_cast<float>(engine::Application::screenWidth()),
                           static_cast<float>(engine::Application::screenHeight()));
    if (screen != _appliedScreen || !(engine::Application::safeArea() == _appliedSafeArea)) Apply();
}

void ScreenFrame::PlaceCamera(glm::vec2 screen, engine::Rect safeArea, bool sequenceBegun) {
    engine::Camera* camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
    if (!camera) return;
    const glm::vec2 reference = LevelTuning::ReferenceScreen;
    const ViewPlacement& content = _settings.reference;
    const engine::Rect referenceFree =
        FreeArea(reference, {0, 0, reference.x, reference.y}, PixelsPerUnit(reference, content.orthoSize));
    ViewPlacement placed = content;
    float pixels = PixelsPerUnit(screen, content.orthoSize);
    for (int sweep = 0; sweep < kFitSweeps; ++sweep) {
        placed = _settings.board.Fit(content, reference, referenceFree, screen, FreeArea(screen, safeArea, pixels));
        pixels = PixelsPerUnit(screen, placed.orthoSize);
    }
    camera->SetOrthographicSize(placed.orthoSize);
    if (sequenceBegun) {
        // The sequence swings the camera's height, depth and rotation; across stays the board's.
        glm::vec3 position = camera->transform().position();
        position.x = placed.position.x;
        camera->transform().SetPosition(position);
        return;
    }
    camera->transform().SetPosition(placed.position);
    camera->transform().SetRotation(placed.rotation);
}

void ScreenFrame::PlaceTray(glm::vec2 screen, engine::Rect safeArea) {
    engine::Camera* camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
    engine::Transform* anchor = _settings.trayAnchor.Get();
    if (!camera || !anchor) return;
    const float pixels = PixelsPerUnit(screen, camera->orthographicSize());
    const float lineY = safeArea.y + TrayPixels(screen, pixels) / 2;
    const glm::vec3 left = GroundUnder(*camera, {safeArea.x, lineY});
    const glm::vec3 right = GroundUnder(*camera, {safeArea.x + safeArea.width, lineY});
    const float visible = right.x - left.x;
    const float inset = std::max(_settings.trayReach + 0.3f, kTrayInset * std::min(screen.x, screen.y) / pixels);
    const float lastSlot = static_cast<float>(std::max(0, _settings.trayRooms - 1)) * _settings.slotSpacing;
    // Every slot in view: the rooms wait centred under the board. Otherwise the first slot stands
    // at the left and the tray scrolls until the last one stands as far in from the right.
    const bool allInView = lastSlot <= visible - 2 * inset;
    const float home = allInView ? (left.x + right.x) / 2 - lastSlot / 2 : left.x + inset;
    anchor->SetPosition({home, 0, left.z});
    if (RoomSlider* tray = _settings.tray.Get()) tray->SetVisibleSpan(allInView ? lastSlot : visible - 2 * inset);

    // The band runs from just behind the tray's rooms to below the screen's bottom edge.
    const glm::vec3 bandLeft = GroundUnder(*camera, {0, 0});
    const glm::vec3 bandRight = GroundUnder(*camera, {screen.x, 0});
    const float back = left.z + _settings.trayReach + kTrayGrass;
    const float near = std::min(bandLeft.z, back - 1) - 2;
    const float across = bandRight.x - bandLeft.x + 4;
    const float middle = (bandLeft.x + bandRight.x) / 2;
    if (engine::Transform* band = _settings.band.Get()) {
        band->SetPosition({middle, -0.04f, (back + near) / 2});
        band->SetLocalScale({across, 1, back - near});
    }
    if (engine::Transform* edge = _settings.bandEdge.Get()) {
        edge->SetPosition({middle, -0.035f, back});
        edge->SetLocalScale({across, 1, 0.06f});
    }
}

}  // namespace house
