// A room piece's object tree, built from its template in the room's authored orientation.
#include "game/assembly/RoomBuilder.h"

#include <algorithm>
#include <array>

#include <glm/vec2.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/content/DoorMarks.h"
#include "game/house/Doors.h"
#include "game/house/Layers.h"
#include "game/house/RoomGrid.h"
#include "game/house/RoomGridHandler.h"

namespace house {
namespace {

// DoorOn is asked in this order when Build looks for a cell's door, so the order decides which
// door a cell with several of them records.
constexpr std::array<Side, 4> kSides{Side::North, Side::East, Side::South, Side::West};

// A material the room's gray-to-colour blend reads; starts in colour.
engine::Material RoomMaterial(const char* name, engine::Color colour) {
    engine::Material material(name, colour);
    material.SetFloat(Room::TransitionParameter, 0);
    return material;
}

bool RunsAlongX(Side side) { return side == Side::North || side == Side::South; }

// A box of `length` along the edge of `side`, `across` through it and `height` up.
glm::vec3 EdgeBox(Side side, float length, float across, float height) {
    // The wall's height is y either way; only x and z swap. With length 0.3, across 0.08 and
    // height 0.6, a North edge gives (0.3, 0.6, 0.08) and an East edge (0.08, 0.6, 0.3).
    return RunsAlongX(side) ? glm::vec3(length, height, across) : glm::vec3(across, height, length);
}

glm::vec3 AlongEdge(Side side) { return RunsAlongX(side) ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1); }

// Returns the first door listed for this edge, or null when there is none. The pointer goes into
// room.doors, so it holds only while the template lives and its door list is unchanged.
const RoomDoor* DoorOn(const RoomTemplate& room, CellPos cell, Side side) {
    for (const RoomDoor& door : room.doors)
        if (door.cell == cell && door.side == side) return &door;
    return nullptr;
}

// The centre is given at floor level, relative to the root. The new wall is handed to the room
// twice: its transform as a wall, its renderer for the colour blend.
void AddWallSegment(engine::SceneObject& root, Room& room, const RoomTemplate& data, glm::vec3 centre, Side side,
                    float length) {
    engine::SceneObject* wall = engine::SceneObject::Create("Wall", &root.transform());
    // Walls start raised, at the same WallUpY that Settings gives the room as its raised position.
    // With a height of 0.6 the centre is at 0.4, so the wall's foot is 0.1 above the room's own
    // floor.
    wall->transform().SetLocalPosition(centre + glm::vec3(0, RoomLook::WallUpY, 0));
    wall->transform().SetLocalScale(EdgeBox(side, length, RoomLook::WallThickness, RoomLook::WallHeight));
    auto* renderer = wall->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cube,
                                                              RoomMaterial("RoomWall", data.wallColour));
    room.AddWall(&wall->transform());
    room.AddRenderer(renderer);
}

// Walls stand on every footprint edge that borders no other cell of the room; a door's edge keeps
// an opening in the middle.
void AddWalls(engine::SceneObject& root, Room& room, const RoomTemplate& data) {
    for (CellPos cell : data.cells)
        for (Side side : kSides) {
            // An edge shared by two cells of this room lies inside it and stays open. The test
            // uses the footprint rather than its bounding rectangle, so the inner corner of an
            // L-shaped room gets its walls too.
            if (data.HasCell(cell + SideDirection(side))) continue;
            // Cells are one unit wide, so half a step leads from a cell's centre to its edge. The
            // direction's second component becomes z.
            const glm::vec2 step = glm::vec2(SideDirection(side)) * 0.5f;
            const glm::vec3 edge = data.LocalPosition(cell) + glm::vec3(step.x, 0, step.y);
            if (!DoorOn(data, cell, side)) {
                AddWallSegment(root, room, data, edge, side, 1.0f);
                continue;
            }
            // With a door 0.4 wide, each piece is 0.3 long and its centre is shifted 0.35 from the
            // edge's middle. The pieces cover -0.5 to -0.2 and 0.2 to 0.5, which leaves exactly
            // the door's width open.
            const float piece = (1.0f - RoomLook::DoorWidth) / 2;
            const glm::vec3 shift = AlongEdge(side) * (0.5f - piece / 2);
            AddWallSegment(root, room, data, edge - shift, side, piece);
            AddWallSegment(root, room, data, edge + shift, side, piece);
        }
}

// Position and size are given in the floor plane, their second component being z; the height is
// the same for every piece. The renderer is not handed to the room, so marks stay out of its gray
// blend.
void AddMarkPiece(engine::SceneObject& mark, engine::PrimitiveKind kind, const engine::Material& material, glm::vec2 at,
                  glm::vec2 size, float turnDegrees = 0) {
    engine::SceneObject* piece = engine::SceneObject::Create("MarkPiece", &mark.transform());
    piece->transform().SetLocalPosition({at.x, 0, at.y});
    piece->transform().SetLocalEulerAngles({0, turnDegrees, 0});
    piece->transform().SetLocalScale({size.x, RoomLook::MarkHeight, size.y});
    piece->AddComponent<engine::MeshRenderer>(kind, material);
}

// The shape of a mark from boxes and flat cylinders, in a frame whose x runs along the edge and
// whose z runs through it.
void AddMarkShape(engine::SceneObject& mark, MarkShape shape, const engine::Material& m) {
    using engine::PrimitiveKind;
    // There is no default case: a shape without a case here leaves the mark object empty. A new
    // shape has to stay within the mat, 0.42 along the edge and 0.34 across it.
    switch (shape) {
        case MarkShape::Frame:
            // Each bar's outer side lies at 0.095 + 0.025 = 0.12, half of the 0.24 length, so the
            // four bars overlap at the corners and end flush in a closed square.
            AddMarkPiece(mark, PrimitiveKind::Cube, m, {0, 0.095f}, {0.24f, 0.05f});
            AddMarkPiece(mark, PrimitiveKind::Cube, m, {0, -0.095f}, {0.24f, 0.05f});
            AddMarkPiece(mark, PrimitiveKind::Cube, m, {0.095f, 0}, {0.05f, 0.24f});
            AddMarkPiece(mark, PrimitiveKind::Cube, m, {-0.095f, 0}, {0.05f, 0.24f});
            break;
        case MarkShape::Disc:
            AddMarkPiece(mark, PrimitiveKind::Cylinder, m, {0, 0}, {0.23f, 0.23f});
            break;
        case MarkShape::Square:
            AddMarkPiece(mark, PrimitiveKind::Cube, m, {0, 0}, {0.2f, 0.2f});
            break;
        case MarkShape::Diamond:
            // Turned by 45 degrees, the square reaches about 0.12 from the centre (0.17 × 1.414 /
            // 2), close to the reach of the frame and the disc.
            AddMarkPiece(mark, PrimitiveKind::Cube, m, {0, 0}, {0.17f, 0.17f}, 45);
            break;
        case MarkShape::Plus:
        case MarkShape::Cross: {
            // Both shapes are the same two crossed bars; the turn alone tells them apart.
            const float turn = shape == MarkShape::Cross ? 45.0f : 0.0f;
            AddMarkPiece(mark, PrimitiveKind::Cube, m, {0, 0}, {0.27f, 0.07f}, turn);
            AddMarkPiece(mark, PrimitiveKind::Cube, m, {0, 0}, {0.07f, 0.27f}, turn);
            break;
        }
        case MarkShape::Bar:
            AddMarkPiece(mark, PrimitiveKind::Cube, m, {0, 0}, {0.32f, 0.08f});
            break;
        case MarkShape::TwoDots:
            for (float x : {-0.085f, 0.085f}) AddMarkPiece(mark, PrimitiveKind::Cylinder, m, {x, 0}, {0.13f, 0.13f});
            break;
        case MarkShape::ThreeDots:
            for (float x : {-0.12f, 0.0f, 0.12f})
                AddMarkPiece(mark, PrimitiveKind::Cylinder, m, {x, 0}, {0.09f, 0.09f});
            break;
        case MarkShape::DoubleBar:
            for (float z : {-0.065f, 0.065f}) AddMarkPiece(mark, PrimitiveKind::Cube, m, {0, z}, {0.32f, 0.06f});
            break;
    }
}

void AddDoors(engine::SceneObject& root, Room& room, const RoomTemplate& data, DoorHints hints) {
    for (const RoomDoor& door : data.doors) {
        engine::SceneObject* object = engine::SceneObject::Create("Door", &root.transform());
        object->SetLayer(Layers::Door);
        // The object stands at half the door's height so that its collider, centred on it, rests
        // on the floor. Everything placed under it must therefore count from the floor at minus
        // half that height.
        object->transform().SetLocalPosition(data.DoorLocalPosition(door) + glm::vec3(0, RoomLook::DoorHeight / 2, 0));
        auto* doors = object->AddComponent<Doors>();
        doors->id = door.id;
        doors->room = &room;
        doors->boxCollider = object->AddComponent<engine::BoxCollider>(
            EdgeBox(door.side, RoomLook::DoorWidth, RoomLook::DoorDepth, RoomLook::DoorHeight));
        room.AddDoor(doors);

        // A mat in the opening, and on it the mark of the door's id: doors that meet show the same
        // mark, also while the room is gray. Both rooms' mats lie on the shared edge and coincide.
        engine::SceneObject* mat = engine::SceneObject::Create("DoorMat", &object->transform());
        // The floor as seen from the door object: -0.25 for a door 0.5 high.
        const float floor = -RoomLook::DoorHeight / 2;
        // The mat is lifted 0.005 off the floor. It then fills 0.005 to 0.035 above the floor, and
        // the mark lies directly on it, from 0.035 to 0.055.
        mat->transform().SetLocalPosition({0, floor + 0.005f + RoomLook::MatHeight / 2, 0});
        mat->transform().SetLocalScale(
            EdgeBox(door.side, RoomLook::MatAlong, RoomLook::MatAcross, RoomLook::MatHeight));
        // A plain material, and a renderer the room is not told of: this keeps the mat in colour
        // when the room's own parts turn gray.
        mat->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cube,
                                                engine::Material("DoorMat", DoorMarks::PLATE));
        // Without ids the door still has its collider and its mat; only the mark is left out.
        if (hints != DoorHints::Ids) continue;
        const DoorMark mark = DoorMarks::For(door.id);
        // The mark hangs on the door object beside the mat, not under it, because the mat's scale
        // would stretch its pieces.
        engine::SceneObject* shape = engine::SceneObject::Create("DoorMark", &object->transform());
        shape->transform().SetLocalPosition({0, floor + 0.005f + RoomLook::MatHeight + RoomLook::MarkHeight / 2, 0});
        // AddMarkShape draws along x, so on East and West edges a quarter turn lays the mark along
        // z. Each shape looks the same after a half turn, so the direction of the turn does not
        // matter.
        shape->transform().SetLocalEulerAngles({0, RunsAlongX(door.side) ? 0.0f : 90.0f, 0});
        AddMarkShape(*shape, mark.shape, engine::Material("DoorMark", mark.colour));
    }
}

void AddFurniture(engine::SceneObject& root, Room& room, const RoomTemplate& data) {
    for (const FurniturePiece& piece : data.furniture) {
        // The listed transform keeps a unit scale: the furniture pop ends by setting it back to 1.
        engine::SceneObject* holder = engine::SceneObject::Create("Furniture " + piece.name, &root.transform());
        holder->transform().SetLocalPosition(data.LocalPosition(piece.cell) + piece.offset);
        engine::SceneObject* shape = engine::SceneObject::Create("Shape", &holder->transform());
        // Lifted by half its height, the shape stands on the holder's origin. Scaling the holder
        // then makes the piece grow from the floor instead of from its middle.
        shape->transform().SetLocalPosition({0, piece.size.y / 2, 0});
        shape->transform().SetLocalScale(piece.size);
        // Shapes other than Cylinder are built as a box.
        const auto kind =
            piece.shape == FurnitureShape::Cylinder ? engine::PrimitiveKind::Cylinder : engine::PrimitiveKind::Cube;
        room.AddRenderer(shape->AddComponent<engine::MeshRenderer>(kind, RoomMaterial("RoomFurniture", piece.colour)));
        room.AddFurniture(&holder->transform());
    }
}

}  // namespace

// The two variants of a room need different names so that both can be registered. MakeTemplate and
// whoever looks a room up must pass the same hints.
std::string RoomBuilder::TemplateName(std::string_view roomName, DoorHints hints) {
    return "rooms/" + std::string(roomName) + (hints == DoorHints::Ids ? "" : "/plain");
}

// gridSize is not set here because it depends on the footprint; Build fills it in before handing
// the settings to the room.
Room::Settings RoomBuilder::Settings() {
    Room::Settings settings;
    settings.rotationDuration = 0.2f;
    settings.rotationEase = engine::tween::Ease::OutQuad;
    settings.gridHandlerLayer = Layers::BoardMask;
    settings.wallupPosY = RoomLook::WallUpY;
    settings.wallDownPosY = RoomLook::WallDownY;
    settings.wallUpDuration = 0.5f;
    // This ease overshoots its end before settling, so a rising wall briefly passes WallUpY.
    settings.wallUpEase = engine::tween::Ease::OutBack;
    return settings;
}

engine::Template RoomBuilder::MakeTemplate(const RoomTemplate& room, DoorHints hints) {
    // The builder captures the room template by value, since it can run long after the caller's
    // object is gone. The hints go into both the name and the build, which keeps the two in step.
    return engine::Template::Make<Room>(TemplateName(room.name, hints),
                                        [room, hints](engine::SceneObject& root) { Build(root, room, hints); });
}

Room* RoomBuilder::Build(engine::SceneObject& root, const RoomTemplate& data, DoorHints hints) {
    // Set before any child exists: children take this layer when created, unless they set their
    // own as the doors and cells do.
    root.SetLayer(Layers::Room);
    auto* room = root.AddComponent<Room>();

    // Starting from a real cell keeps the origin out of the bounds when the footprint does not
    // contain it. An empty footprint gives a grid size of 1 by 1.
    glm::ivec2 low = data.cells.empty() ? glm::ivec2(0) : data.cells.front();
    glm::ivec2 high = low;
    for (CellPos cell : data.cells) {
        low = glm::min(low, cell);
        high = glm::max(high, cell);
    }
    Room::Settings settings = Settings();
    // Both ends count, hence the added one: cells from (0, 0) to (1, 2) give a size of 2 by 3.
    settings.gridSize = high - low + glm::ivec2(1);
    room->SetSettings(settings);

    // The pick box covers the footprint's bounding rectangle.
    const glm::vec3 lowCorner = data.LocalPosition(low);
    const glm::vec3 highCorner = data.LocalPosition(high);
    const glm::vec3 middle = (lowCorner + highCorner) / 2.0f;
    // The corners are cell centres, so half a cell is missing on each side. Two cells in a row
    // along x have centres 1 apart and an extent of 2.
    const glm::vec3 extent = highCorner - lowCorner + glm::vec3(1, 0, 1);
    // The box is 0.02 short of the footprint on each side, so the boxes of rooms standing side by
    // side do not touch. It is raised by half its height to stand on the floor.
    room->SetCollider(
        root.AddComponent<engine::BoxCollider>(glm::vec3(extent.x - 0.04f, RoomLook::PickHeight, extent.z - 0.04f),
                                               glm::vec3(middle.x, RoomLook::PickHeight / 2, middle.z)));

    auto* footprint = root.AddComponent<RoomGridHandler>();
    // The room and its footprint handler each hold the other, so both links have to be set.
    footprint->SetRoom(room);
    room->SetRoomGridHandler(footprint);
    for (CellPos cell : data.cells) {
        engine::SceneObject* object = engine::SceneObject::Create("Cell", &root.transform());
        // On the default layer (children take the room's otherwise): neither a pick target nor a
        // board cell.
        object->SetLayer(0);
        object->transform().SetLocalPosition(data.LocalPosition(cell));
        auto* grid = object->AddComponent<RoomGrid>();
        grid->SetGridHandlerLayer(Layers::BoardMask);
        // A cell records one door, the first in the order of kSides: with doors on East and West
        // it takes the East id. AddDoors still builds an object for both. A cell without doors
        // keeps its default.
        for (Side side : kSides)
            if (const RoomDoor* door = DoorOn(data, cell, side)) {
                grid->SetDoor({.isDoor = true, .doorId = door->id});
                break;
            }
        // A thin slab resting on the floor, 0.02 short of the cell on each side so that
        // neighbouring cells' boxes stay apart.
        grid->SetBoxCollider(
            object->AddComponent<engine::BoxCollider>(glm::vec3(0.96f, 0.05f, 0.96f), glm::vec3(0, 0.025f, 0)));
        auto* floor = object->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Plane,
                                                                 RoomMaterial("RoomFloor", data.colour));
        grid->SetRenderer(floor);
        // The floor is known to its cell and to the room; the room needs it so that the floor
        // joins the blend with the walls and furniture.
        room->AddRenderer(floor);
        footprint->AddRoomGrid(grid);
    }

    AddWalls(root, *room, data);
    AddDoors(root, *room, data, hints);
    AddFurniture(root, *room, data);

    engine::SceneObject* particle = engine::SceneObject::Create("CorrectParticle", &root.transform());
    particle->transform().SetLocalPosition({0, 0.3f, 0});
    // The effect throws all its 24 particles in one burst, in the room's colour: the steady rate
    // is zero and it does not loop.
    room->SetCorrectParticle(particle->AddComponent<engine::ParticleEffect>(
        engine::ParticleEffectSettings{.duration = 0.6f,
                                       .loop = false,
                                       .emission = {.rateOverTime = 0, .burstCount = 24, .startColor = data.colour}}));
    return room;
}

}  // namespace house
