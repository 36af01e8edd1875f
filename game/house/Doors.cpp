// Finding the connected door a door meets.
#include "game/house/Doors.h"

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/house/Room.h"

namespace house {

bool Doors::HasCollider() const {
    const engine::BoxCollider* own = boxCollider.Get();
    if (!own) return false;
    // The axis-aligned box around the door's box: a turned room's door is judged by the box it
    // spans on the board, whatever its turn.
    const engine::Bounds box = own->bounds();
    const std::vector<engine::BoxCollider*> touching = engine::Physics::OverlapBox(box.center, box.extents());
    for (const engine::BoxCollider* collider : touching) {
        if (collider == own) continue;
        const Doors* other = collider->sceneObject().GetComponent<Doors>();
        if (!other || other->id != id) continue;
        const Room* otherRoom = other->room.Get();
        if (otherRoom && otherRoom->ConnectedToHall()) return true;
    }
    return false;
}

}  // namespace house
