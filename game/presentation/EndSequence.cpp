// The closing show of a finished house and the win that follows it.
#include "game/presentation/EndSequence.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/CameraSystem.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameStateSystem.h"
#include "game/house/Main.h"

namespace house {

using engine::tween::Ease;

// Runs the closing show as a chain of tween callbacks. The event starts walls, trees and camera
// together, without waiting for one another; the end of the camera's move calls DropRoof, and the
// end of the roof's fall calls Win. A missing camera or roof skips its own tween but still leads
// on to the next step. The roof's starting point is worked out once at the beginning and carried
// along the chain by value.
void EndSequence::OnCreate() {
    roomInitializer = GetComponent<RoomInitializer>();
    if (engine::Transform* r = roof.Get()) r->sceneObject().SetActive(false);
    orvo::EventManager::RegisterHandler<&EndSequence::OnEndSequenceEventFired>(this);
}

void EndSequence::OnDestroy() { orvo::EventManager::UnregisterHandler<&EndSequence::OnEndSequenceEventFired>(this); }

void EndSequence::OnEndSequenceEventFired(const EndSequenceEvent& /*endSequenceEvent*/) { PlayEndSequence(); }

void EndSequence::PlayEndSequence() {
    engine::Transform* roofTransform = roof.Get();
    // A roof placed at y 2 with roofHeight 5 starts its fall at y 7, over its own x and z. Without
    // a roof the zero vector goes unused, because DropRoof returns before reading it.
    const glm::vec3 dropIn = roofTransform ? roofTransform->position() + glm::vec3(0, roofHeight, 0) : glm::vec3(0);

    if (RoomInitializer* initializer = roomInitializer.Get())
        for (const engine::Ref<Room>& ref : initializer->roomList)
            if (Room* room = ref.Get()) room->RiseWalls();
    if (Main* main = engine::FindObjectOfType<Main>())
        if (RoomManager* manager = main->RoomManager()) manager->RiseAllWalls();
    RiseTrees();

    engine::Camera* camera = orvo::Orvo::GetSystem<orvo::CameraSystem>()->MainCamera();
    if (!camera) {
        engine::Log::Warning("There is no camera tagged \"{0}\" for the end sequence; the roof drops at once.",
                             orvo::CameraSystem::MAIN_CAMERA_TAG);
        DropRoof(dropIn);
        return;
    }
    engine::Transform& view = camera->transform();
    // The three camera tweens share duration and ease, so they read as one movement; x has no
    // tween of its own.
    engine::tween::Rotate(view, cameraRotation, cameraDuration).SetEase(Ease::OutCubic);
    engine::tween::MoveZ(view, cameraPosition.z, cameraDuration).SetEase(Ease::OutCubic);
    // Only this tween carries the completion callback, so the roof is dropped once.
    engine::tween::MoveY(view, cameraPosition.y, cameraDuration)
        .SetEase(Ease::OutCubic)
        .OnComplete([self = engine::Ref<EndSequence>(this), dropIn] {
            // The Ref is resolved when the move ends: if the component is gone by then, the
            // callback does nothing.
            if (EndSequence* sequence = self.Get()) sequence->DropRoof(dropIn);
        });
}

void EndSequence::DropRoof(glm::vec3 dropInPosition) {
    engine::Transform* roofTransform = roof.Get();
    if (!roofTransform) {
        engine::Log::Warning("The house has no roof to drop; the level is won without it.");
        Win();
        return;
    }
    // Moved while still hidden, so the roof does not flash up at its old place.
    roofTransform->SetPosition(dropInPosition);
    roofTransform->sceneObject().SetActive(true);
    // Win is static, so this callback needs no live EndSequence.
    engine::tween::MoveY(*roofTransform, targetHeight, RoofDropDuration).SetEase(Ease::OutBounce).OnComplete(&Win);
}

void EndSequence::Win() { orvo::Orvo::GetSystem<orvo::GameStateSystem>()->WinGame(); }

void EndSequence::RiseTrees() {
    for (const engine::Ref<engine::Transform>& ref : treeList) {
        engine::Transform* tree = ref.Get();
        if (!tree) continue;
        const float duration = engine::Random::Range(TreeMinDuration, TreeMaxDuration);
        const float delay = engine::Random::Range(TreeMinDelay, TreeMaxDelay);
        engine::tween::MoveY(*tree, 0, duration).SetDelay(delay).SetEase(Ease::OutCirc);
    }
}

}  // namespace house
