// One door of a room: a box (on the door layer) that a dropped room's doors overlap to find the
// door they meet. Two doors meet only when their ids are equal.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace house {

class Room;

class Doors : public engine::Component {
public:
    int id = 0;
    engine::Ref<house::Room> room;                 // the room the door belongs to
    engine::Ref<engine::BoxCollider> boxCollider;  // the door's box

    // True when the door's box overlaps another door's box of the same id whose room is connected
    // to the hall. Any layer counts; the door's own box does not. A door without a box meets none.
    bool HasCollider() const;
};

}  // namespace house
