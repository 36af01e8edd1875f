// Finding the connected door a door meets.
#include "game/house/Doors.h"

#include <array>
#include <span>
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
    std::array<engine::BoxCollider*, 32> buffer{};
    const int found = engine::Physics::OverlapBox(box.center, box.extents(), glm::quat(1, 0, 0, 0),
                                                  engine::LayerMask::Everything(), buffer);
    auto meets = [&](std::span<engine::BoxCollider* const> touching) {
        for (const engine::BoxCollider* collider : touching) {
            if (collider == own) continue;
            const Doors* other = collider->sceneObject().GetComponent<Doors>();
            if (!other || other->id != id) continue;
            const Room* otherRoom = other->room.Get();
            if (otherRoom && otherRoom->ConnectedToHall()) return true;
        }
        return false;
    };
    // A full buffer may have left colliders out: then every one is asked for.
    if (found < static_cast<int>(buffer.size())) return meets(std::span(buffer.data(), static_cast<size_t>(found)));
    return meets(engine::Physics::OverlapBox(box.center, box.extents()));
}

}  // namespace house
