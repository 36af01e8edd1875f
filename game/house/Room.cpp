// The room piece's moves, turns, looks, walls and the correct-place rule.
#include "game/house/Room.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "framework/audio/VibrationSystem.h"
#include "framework/core/Orvo.h"
#include "game/house/RoomCheckEvent.h"

namespace house {

using engine::tween::Ease;

// The tweens animate the room's transform and outlive nothing but it; their callbacks reach the
// room through a weak handle all the same, since the component can be removed from a live object.

// ---- moving ----

void Room::Rotate() {
    // Killing runs the kill hook below, which puts the room exactly at the turn it was heading to.
    _rotateTween.Kill();
    // The angle accumulates without wrapping, so a fourth turn from 0 aims at 360, not 0. The kill
    // must come before this line, because its hook reads _currentRotation when it runs. With two
    // quick turns from 0, the first aims at 90, the second kills it, the hook snaps the room to
    // 90, and only then does the target become 180.
    _currentRotation.y += 90;
    _rotateTween = engine::tween::RotateQuaternion(transform(), engine::QuatFromEuler(_currentRotation),
                                                   _settings.rotationDuration)
                       .SetEase(_settings.rotationEase)
                       .OnKill([self = engine::Ref<Room>(this)] {
                           if (Room* room = self.Get()) room->transform().SetEulerAngles(room->_currentRotation);
                       });
}

void Room::OnRoomPicked() {
    // A landing that has not ended must not judge the room now that it is in the player's hand.
    _landingTween.Kill();
    // OnRoomPlacedCorrectly returns early for a completed room, so without this reset the next
    // correct drop would not connect, colour or animate it again.
    _completed = false;
    _connectedToHall = false;
    _isOnGrid = false;
    MakeRoomGray();
    if (house::RoomGridHandler* footprint = RoomGridHandler()) footprint->UnplaceRoomGrids();
}

void Room::OnRoomDropped() {
    if (house::RoomGridHandler* footprint = RoomGridHandler()) footprint->PlaceRoomGrids();
}

// Covers a fraction of the remaining distance, so the room slows as it nears the target. At 60
// frames per second the fraction is 20/60, a third per frame. From a frame time of 0.05 s upward
// the clamp holds it at 1, so a slow frame lands on the target instead of overshooting.
void Room::Move(glm::vec3 targetPosition) {
    const float t = std::clamp(engine::Time::deltaTime() * GlideSpeed, 0.0f, 1.0f);
    const glm::vec3 position = transform().position();
    transform().SetPosition(position + (targetPosition - position) * t);
}

void Room::MoveDirectly(glm::vec3 targetPosition) { transform().SetPosition(targetPosition); }

// The tween is handed to the caller and not stored, so unlike a drop it is not cancelled by
// OnRoomPicked and does not judge the room at its end.
engine::tween::Tween Room::MoveWithTween(glm::vec3 targetPosition) {
    return engine::tween::Move(transform(), targetPosition, MoveDuration).SetEase(Ease::OutCubic);
}

// Stored in _landingTween so that a pick or a newer drop can cancel it before it reaches OnLanded.
engine::tween::Tween Room::MoveWithTweenUp(glm::vec3 targetPosition) {
    _landingTween.Kill();
    return _landingTween = engine::tween::Move(transform(), targetPosition, MoveDuration)
                               .SetEase(Ease::OutCubic)
                               .OnComplete([self = engine::Ref<Room>(this)] {
                                   if (Room* room = self.Get()) room->OnLanded();
                               });
}

// Both outcomes leave the room on the board; only a correct one completes and connects it. The
// event goes out last, so whoever handles it finds the flags already settled.
void Room::OnLanded() {
    orvo::VibrationSystem* vibration = orvo::Orvo::GetSystem<orvo::VibrationSystem>();
    if (IsInCorrectPlace()) {
        OnRoomPlacedCorrectly();
        vibration->TriggerLight();
    } else {
        _connectedToHall = false;
        _isOnGrid = true;
        vibration->TriggerSelection();
    }
    RoomCheckEvent::Create().Send();
}

// The room is reparented before the tween starts because the slot is stored in the tray's local
// space and the local move works under the new parent.
void Room::MoveToInitialPosition(engine::Transform* parent) {
    _isOnGrid = false;
    transform().SetParent(parent, true);
    DisableCollider();
    MakeRoomColorized();
    // An earlier return is dropped so that it cannot switch the collider back on before this one
    // arrives.
    _movementTween.Kill();
    // One flash: a single sweep into the slot.
    _movementTween = engine::tween::LocalMove(transform(), _initialLocalPosition, MoveDuration)
                         .SetEase(Ease::Flash, engine::tween::EaseParams{.flashes = 1})
                         .OnComplete([self = engine::Ref<Room>(this)] {
                             if (Room* room = self.Get()) room->EnableCollider();
                         });
}

// Call this while the room is under the same parent that MoveToInitialPosition will be given,
// since a local position names the same place only under the same parent.
void Room::FetchInitialPosition() { _initialLocalPosition = transform().localPosition(); }

// ---- looks ----

void Room::SetLook(float transition) {
    for (const auto& ref : _rendererList) {
        engine::MeshRenderer* renderer = ref.Get();
        if (!renderer) continue;
        engine::Material& material = renderer->material();
        // A material made without the parameter starts in colour.
        if (!material.HasFloat(TransitionParameter)) material.SetFloat(TransitionParameter, 0);
        // The newest look wins: a gray still fading in must not finish after a later colour.
        engine::tween::KillByTarget(*renderer);
        // The renderer is passed as the tween's target, which is how the kill above finds a fade
        // that is still running.
        engine::tween::MaterialFloat(material, TransitionParameter, transition, LookDuration, *renderer);
    }
}

void Room::MakeRoomGray() { SetLook(1); }
void Room::MakeRoomColorized() { SetLook(0); }

void Room::EnableCollider() {
    if (engine::BoxCollider* collider = Collider()) collider->SetEnabled(true);
}

void Room::DisableCollider() {
    if (engine::BoxCollider* collider = Collider()) collider->SetEnabled(false);
}

void Room::LowerWalls() {
    for (const auto& ref : _wallList)
        if (engine::Transform* wall = ref.Get()) {
            // Only the world height changes, so a wall keeps its x and z whichever way the room is
            // turned.
            glm::vec3 position = wall->position();
            position.y = _settings.wallDownPosY;
            wall->SetPosition(position);
        }
}

// With the default OutBack ease a wall rises slightly past wallupPosY before settling on it.
void Room::RiseWalls() {
    for (const auto& ref : _wallList)
        if (engine::Transform* wall = ref.Get())
            engine::tween::MoveY(*wall, _settings.wallupPosY, _settings.wallUpDuration).SetEase(_settings.wallUpEase);
}

// ---- the rule ----

bool Room::IsInCorrectPlace() const {
    // One matching door is enough, and the search stops at the first. References that no longer
    // resolve are skipped.
    for (const auto& ref : _doorList)
        if (const Doors* door = ref.Get(); door && door->HasCollider()) return true;
    return false;
}

void Room::OnRoomPlacedCorrectly() {
    if (_completed) return;
    _isOnGrid = true;
    _completed = true;
    _connectedToHall = true;
    CorrectPlacementAnim();
    MakeRoomColorized();
    if (engine::ParticleEffect* effect = CorrectParticle()) {
        // Stopping first lets an effect still running from an earlier placement start over.
        effect->Stop(true);
        effect->Play(true);
    }
}

void Room::CorrectPlacementAnim() {
    for (const auto& ref : _furnitureList) {
        engine::Transform* furniture = ref.Get();
        if (!furniture) continue;
        // Killing an earlier pop runs its hook, which restores scale 1, so repeated pops do not
        // build on a half-finished one. The hook writes 1 whatever the scale was before, so
        // furniture is expected to be authored at unit scale.
        engine::tween::KillByTarget(*furniture);
        engine::tween::PunchScale(*furniture, glm::vec3(0.2f), 0.25f, 10, 1).OnKill([furniture] {
            furniture->SetLocalScale(glm::vec3(1));
        });
    }
}

// ---- board queries ----

house::GridHandler* Room::GetGridHandler() const {
    std::array<engine::RaycastHit, 1> hits{};
    // Starting 1 unit above the pivot keeps a cell level with the pivot ahead of the ray. For a
    // pivot at height 0, the length of 50 reaches from 1 down to -49.
    const engine::Ray ray(transform().position() + glm::vec3(0, 1, 0), glm::vec3(0, -1, 0));
    if (engine::Physics::Raycast(ray, RoomGrid::RayLength, _settings.gridHandlerLayer, hits) == 0) return nullptr;
    engine::BoxCollider* hit = hits[0].collider.Get();
    // A hit on an object without a GridHandler gives null, the same as a miss.
    return hit ? hit->sceneObject().GetComponent<house::GridHandler>() : nullptr;
}

// Casts from the footprint's reference cell instead of the pivot.
house::GridHandler* Room::GetSnapGridHandler(glm::vec3 offset) const {
    const house::RoomGridHandler* footprint = RoomGridHandler();
    house::RoomGrid* reference = footprint ? footprint->GetRoomGrid() : nullptr;
    return reference ? reference->GetGridHandler(offset) : nullptr;
}

glm::vec3 Room::GetDistanceFromAGrid(glm::vec3 offset) const {
    const house::RoomGridHandler* footprint = RoomGridHandler();
    house::RoomGrid* reference = footprint ? footprint->GetRoomGrid() : nullptr;
    if (!reference) return glm::vec3(0);
    const house::GridHandler* cell = reference->GetGridHandler(offset);
    if (!cell) return glm::vec3(0);
    // Measured from the unshifted reference cell, so the result includes the shift made by offset.
    // With no offset, a reference at x 2.3 over a cell at x 2 gives -0.3, the move that lines them
    // up. A zero result can mean already aligned as well as no cell found.
    return cell->transform().position() - reference->transform().position();
}

}  // namespace house
