// Prepares the house's own rooms (the hall and any other pre-placed room) when the house is made:
// they cannot be picked, their walls are down and they claim the board cells under them.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/house/Room.h"

namespace house {

class RoomInitializer : public engine::Component {
public:
    // After the board's and the rooms' own components in the same build, so the cells' and the
    // footprints' colliders are live when the rooms look for the cells beneath them.
    static constexpr int ExecutionOrder = 100;

    // The active rooms on the house object and below it, found when the component is created.
    std::vector<engine::Ref<Room>> roomList;

    void OnCreate() override;
};

}  // namespace house
