// The ray-cast layers of the puzzle's scene objects. Rooms are picked by their pick collider on
// Room, room footprints find board cells on Board, the tray's drag area is on Tray and the door
// boxes that judge a placement are on Door.
#pragma once

#include "engine/physics/LayerMask.h"

namespace house::Layers {

inline constexpr int Room = 8;
inline constexpr int Board = 9;
inline constexpr int Tray = 10;
inline constexpr int Door = 11;

// The one-layer masks the components default to.
inline constexpr engine::LayerMask RoomMask{1u << Room};
inline constexpr engine::LayerMask BoardMask{1u << Board};
inline constexpr engine::LayerMask TrayMask{1u << Tray};
inline constexpr engine::LayerMask DoorMask{1u << Door};

}  // namespace house::Layers
