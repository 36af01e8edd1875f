// Makes room piece objects from the room templates designers write in content/rooms: the room
// component at the pivot (the footprint's centroid), one footprint cell child per cell, door boxes
// on the cell edges, walls along the footprint's outer edges and the furniture as primitives.
//
//   engine::Templates::Register(RoomBuilder::MakeTemplate(*content.FindRoom("bedroom_01")));
//   // later, by name: engine::Instantiate(*engine::Templates::Find(RoomBuilder::TemplateName("bedroom_01")))
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "game/content/LevelRecord.h"
#include "game/content/RoomTemplate.h"
#include "game/house/Room.h"

namespace house {

// Sizes of the room's parts, in world units. A room stands with its floor at its own y.
struct RoomLook {
    static constexpr float WallHeight = 0.6f;
    static constexpr float WallThickness = 0.08f;
    // A door is an opening this wide in its wall, and a box of this size across the edge: the two
    // boxes of doors that face each other over one edge coincide, while doors on other edges, even
    // of the same cell, stay apart.
    static constexpr float DoorWidth = 0.4f;
    static constexpr float DoorDepth = 0.2f;
    static constexpr float DoorHeight = 0.5f;
    // The mat under a door's mark, and the room its mark may take: marks are drawn along the edge
    // ("along") and through it ("across").
    static constexpr float MatAlong = 0.42f;
    static constexpr float MatAcross = 0.34f;
    static constexpr float MatHeight = 0.03f;
    static constexpr float MarkHeight = 0.02f;
    // The pick box over the footprint's bounding rectangle.
    static constexpr float PickHeight = 0.6f;
    // Raised walls stand on the floor of a dropped room (which lands 0.1 above the board); lowered
    // ones sink until only a rim shows.
    static constexpr float WallUpY = 0.1f + WallHeight / 2;
    static constexpr float WallDownY = 0.12f - WallHeight / 2;
};

class RoomBuilder {
public:
    // The registered name of a room template's builder: "rooms/<name>", or "rooms/<name>/plain"
    // for the room whose mats show only that a door is there.
    static std::string TemplateName(std::string_view roomName, DoorHints hints = DoorHints::Ids);

    // A template whose root carries the Room; the room template is copied into it.
    static engine::Template MakeTemplate(const RoomTemplate& room, DoorHints hints = DoorHints::Ids);

    // Fills root (standing at the room's pivot) with the room's parts; returns the Room. Each door
    // gets a mat; where the mats show ids, the mat carries its id's mark (DoorMarks).
    static Room* Build(engine::SceneObject& root, const RoomTemplate& room, DoorHints hints = DoorHints::Ids);

    // The tuning values every room shares.
    static Room::Settings Settings();
};

}  // namespace house
