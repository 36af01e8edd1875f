// Fitting the level scene to the screen: the camera over the board, the tray and its band.
#include "game/assembly/ScreenFrame.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/tween/Tweens.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/Orvo.h"
#include "game/assembly/HouseBuilder.h"
#include "game/presentation/EndSequence.h"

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
// The tray band reaches this far behind the tray's rooms.
constexpr float kTrayGrass = 0.35f;

float PixelsPerUnit(glm::vec2 screen, float orthoSize) { return screen.y / (2 * orthoSize); }

glm::vec2 ScreenNow() {
    return {static_cast<float>(engine::Application::screenWidth()),
            static_cast<float>(engine::Application::screenHeight())};
}

}  // namespace

void ScreenFrame::Apply() {
    const glm::vec2 screen = ScreenNow();
    const engine::Rect safeArea = engine::Application::safeArea();
    _appliedScreen = screen;
    _appliedSafeArea = safeArea;
    if (!(screen.x >= 1 && screen.y >= 1)) return;
    PlaceCamera(screen, safeArea);
    PlaceTray(screen, safeArea);
}

void ScreenFrame::OnLateUpdate() {
    if (!_swinging && SequenceBegun()) BeginSwing();
    if (ScreenNow() != _appliedScreen || !(engine::Application::safeArea() == _appliedSafeArea))
        Apply();
    else if (_swinging && _appliedScreen.x >= 1 && _appliedScreen.y >= 1)
        PlaceCamera(_appliedScreen, _appliedSafeArea);
}

bool ScreenFrame::SequenceBegun() const {
    const house::Main* main = _settings.main.Get();
    return main && main->RoomManager() && main->RoomManager()->Completed();
}

void ScreenFrame::BeginSwing() {
    _swinging = true;
    const EndSequence* sequence = engine::FindObjectOfType<EndSequence>();
    const float duration = sequence ? sequence->cameraDuration : HouseLook::CameraDuration;
    engine::tween::To([this] { return _swing; }, [this](float v) { _swing = v; }, 1.0f, duration)
        .SetEase(engine::tween::Ease::OutCubic)
        .SetTarget(*this);
}

void ScreenFrame::PlaceCamera(glm::vec2 screen, engine::Rect safeArea) {
    engine::Camera* camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
    if (!camera) return;
    ViewPlacement placed = _settings.fit.BoardView(screen, safeArea);
    if (_swinging) {
        const ViewPlacement closing = _settings.fit.ClosingView(screen, safeArea);
        placed.position = glm::mix(placed.position, closing.position, _swing);
        placed.rotation = glm::slerp(placed.rotation, closing.rotation, _swing);
        placed.orthoSize = glm::mix(placed.orthoSize, closing.orthoSize, _swing);
    }
    camera->SetOrthographicSize(placed.orthoSize);
    camera->transform().SetPosition(placed.position);
    camera->transform().SetRotation(placed.rotation);
}

void ScreenFrame::PlaceTray(glm::vec2 screen, engine::Rect safeArea) {
    engine::Camera* camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
    engine::Transform* anchor = _settings.trayAnchor.Get();
    if (!camera || !anchor) return;
    const float pixels = PixelsPerUnit(screen, camera->orthographicSize());
    const float lineY = safeArea.y + _settings.fit.TrayPixels(screen, pixels) / 2;
    const glm::vec3 left = GroundUnder(*camera, {safeArea.x, lineY});
    const glm::vec3 right = GroundUnder(*camera, {safeArea.x + safeArea.width, lineY});
    const float visible = right.x - left.x;
    const float inset = std::max(_settings.fit.trayReach + 0.3f, kTrayInset * std::min(screen.x, screen.y) / pixels);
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
    const float back = left.z + _settings.fit.trayReach + kTrayGrass;
    // As deep again below the bottom edge: the end sequence's lower, wider view sees further.
    const float near = std::min(bandLeft.z, back - 1) - (back - bandLeft.z) - 2;
    // Three screens wide: the end sequence's swing may carry the view sideways.
    const float across = 3 * (bandRight.x - bandLeft.x) + 4;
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
