// A house's object tree: board, own rooms, roof, trees, garden and the components that run them.
#include "game/assembly/HouseBuilder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/assembly/RoomBuilder.h"
#include "game/content/Placement.h"
#include "game/house/GridHandler.h"
#include "game/house/GridManager.h"
#include "game/house/Layers.h"
#include "game/house/RoomInitializer.h"
#include "game/presentation/EndSequence.h"
#include "game/presentation/Environment.h"

namespace house {
namespace {

// Builds a playable house under one root object from its layout. MakeTemplate wraps Build in a
// named template that runs it later; Build then makes the board, the rooms, the roof, the waiting
// trees and the garden in turn, and adds the components that run them once the objects they refer
// to exist. The parts share one coordinate rule: cell middles lie on whole numbers, x along the
// width and z along the height, so outer edges are half a unit beyond the first and last middles.
// Roof pieces are the exception, being measured from the plan's centre.
engine::Color Shade(engine::Color colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a};
}

// Cell middles run from 0 to width - 1, so the centre is half of that and not half the width. A 4
// by 3 plan gives (1.5, 0, 1).
glm::vec3 BoardCentre(const HouseLayout& house) {
    return {(static_cast<float>(house.width) - 1) / 2, 0, (static_cast<float>(house.height) - 1) / 2};
}

void BuildBoard(engine::SceneObject& root, const HouseLayout& house) {
    engine::SceneObject* board = engine::SceneObject::Create("Board", &root.transform());
    const engine::Color light = HouseLook::BoardTile;
    const engine::Color dark = Shade(light, 0.9f);
    // A stone plinth under the tiles shows as grout between them and a rim around the plan.
    const engine::Material plinth("BoardPlinth", {0.70f, 0.64f, 0.56f, 1});
    std::vector<GridHandler*> cells;
    for (int y = 0; y < house.height; ++y)
        for (int x = 0; x < house.width; ++x) {
            // A hole still takes a null entry, so that the list stays row by row with cell (x, y)
            // at index y * width + x. Leaving it out would shift every later cell.
            if (!house.HasCell({x, y})) {
                cells.push_back(nullptr);
                continue;
            }
            engine::SceneObject* cell = engine::SceneObject::Create("Cell", &board->transform());
            cell->SetLayer(Layers::Board);
            cell->transform().SetLocalPosition(CellToWorld({x, y}));
            // A slab whose top is the floor, so rays from above meet it at y = 0.
            cell->AddComponent<engine::BoxCollider>(glm::vec3(1, HouseLook::CellSlabHeight, 1),
                                                    glm::vec3(0, -HouseLook::CellSlabHeight / 2, 0));
            auto* handler = cell->AddComponent<GridHandler>();
            engine::SceneObject* tile = engine::SceneObject::Create("Tile", &cell->transform());
            // The tile lies just under the floor and just above the plinth, whose top comes to
            // -0.02, so the surfaces do not share a plane and flicker. The 0.96 scale leaves a gap
            // of 0.04 between neighbouring tiles.
            tile->transform().SetLocalPosition({0, -0.01f, 0});
            tile->transform().SetLocalScale({0.96f, 1, 0.96f});
            handler->SetRenderer(tile->AddComponent<engine::MeshRenderer>(
                engine::PrimitiveKind::Plane, engine::Material("BoardCell", (x + y) % 2 ? dark : light)));
            engine::SceneObject* base = engine::SceneObject::Create("Plinth", &cell->transform());
            base->transform().SetLocalPosition({0, -0.02f - HouseLook::PlinthHeight / 2, 0});
            // At 1.1 wide, a plinth reaches 0.05 past its cell on each side. Neighbouring plinths
            // therefore overlap without a seam, and at the edge of the plan the excess forms the
            // rim.
            base->transform().SetLocalScale({1.1f, HouseLook::PlinthHeight, 1.1f});
            base->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cube, plinth);
            cells.push_back(handler);
        }
    board->AddComponent<GridManager>(house.width, house.height, cells);
}

void BuildRooms(engine::SceneObject& root, const HouseLayout& house, const GameContent& content, DoorHints hints) {
    engine::SceneObject* rooms = engine::SceneObject::Create("Rooms", &root.transform());
    for (size_t i = 0; i < house.rooms.size(); ++i) {
        const HouseRoom& placed = house.rooms[i];
        const RoomTemplate* data = content.FindRoom(placed.room);
        // Checked before the object is made, because the reference to the template is needed for
        // both placing and building. The message gives the house and the index in its room list so
        // the faulty entry can be found.
        if (!data)
            throw std::invalid_argument(house.name + ": rooms[" + std::to_string(i) + "]: room '" + placed.room +
                                        "' does not exist");
        engine::SceneObject* object = engine::SceneObject::Create(placed.room, &rooms->transform());
        object->transform().SetLocalPosition(Place(*data, placed.placement).SnapPosition() +
                                             glm::vec3(0, HouseLook::RoomFloorY, 0));
        // Turns are quarter turns about the vertical axis, so 3 turns become 270 degrees. The
        // matching position comes from the same placement through SnapPosition, so both have to
        // change together.
        object->transform().SetLocalEulerAngles({0, 90.0f * static_cast<float>(placed.placement.turns), 0});
        Room* room = RoomBuilder::Build(*object, *data, hints);
        room->SetConnectedToHall(placed.connected);
        // The house's own rooms stand where they belong from the start.
        room->SetIsOnGrid(true);
    }
}

// One slab of the roof between two points of its profile (z, y), the slab's top on that line.
void AddRoofSlab(engine::Transform& roof, float x, float width, glm::vec2 from, glm::vec2 to,
                 const engine::Material& material) {
    // The points hold z in x and height in y. From must have the smaller z: with the order
    // reversed the normal below would point down, and the slab would lie above the line instead of
    // under it.
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    if (length < 1e-4f) return;
    // A fall from (0, 0) to (1, -1) gives atan2(1, 1), or 45 degrees, and a normal of about (0,
    // 0.71, 0.71), up and towards +z.
    const float angle = std::atan2(-along.y, along.x);  // about x: +z tips towards -y
    const glm::vec3 normal(0, std::cos(angle), std::sin(angle));
    const glm::vec2 middle = (from + to) / 2.0f;
    engine::SceneObject* slab = engine::SceneObject::Create("RoofSlope", &roof);
    // The cube is positioned by its middle, so it is moved back along the normal by half its
    // thickness to bring its top face onto the profile line.
    slab->transform().SetLocalPosition(glm::vec3(x, middle.y, middle.x) - normal * (HouseLook::RoofThickness / 2));
    slab->transform().SetLocalEulerAngles({glm::degrees(angle), 0, 0});
    slab->transform().SetLocalScale({width, HouseLook::RoofThickness, length});
    slab->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cube, material);
}

// A slope between two profile points as rows of tiles in two alternating shades.
void AddRoofRows(engine::Transform& roof, float x, float width, glm::vec2 from, glm::vec2 to, float z0,
                 const engine::Material (&rows)[2]) {
    // Rounding fits whole rows into the stretch, and at least one row is kept so that the division
    // below has no zero. A depth of 1.25, a cell with one eave, makes 5 rows of 0.25.
    const int count = std::max(1, static_cast<int>(std::round(std::abs(to.x - from.x) / HouseLook::RoofRowDepth)));
    for (int i = 0; i < count; ++i) {
        const glm::vec2 a = glm::mix(from, to, static_cast<float>(i) / static_cast<float>(count));
        const glm::vec2 b = glm::mix(from, to, static_cast<float>(i + 1) / static_cast<float>(count));
        // The shade follows the row's place on the roof, so rows run on across cells.
        const int row = static_cast<int>(std::floor((std::min(a.x, b.x) - z0) / HouseLook::RoofRowDepth + 0.5f));
        AddRoofSlab(roof, x, width, a, b, rows[row % 2]);
    }
}

// A gable roof over the whole plan: its ridge runs along x over the middle row, its two slopes
// fall from the roof height to just above the raised walls and reach past them as eaves. It is
// built cell by cell, so holes in the plan stay open to the sky.
engine::SceneObject* BuildRoof(engine::SceneObject& root, const HouseLayout& house) {
    const glm::vec3 centre = BoardCentre(house);
    engine::SceneObject* roof = engine::SceneObject::Create("Roof", &root.transform());
    // The roof's ridge comes to rest at the house's roof height.
    roof->transform().SetLocalPosition({centre.x, house.roof.height, centre.z});
    const float wallTop = RoomLook::WallUpY + RoomLook::WallHeight / 2;
    const float half = static_cast<float>(house.height) / 2;
    // Over the outer face of the front and back walls the slope keeps clear of the walls' tops.
    const float wallFace = half + RoomLook::WallThickness;
    // The fall from the ridge to the wall face is what remains above the walls after the
    // clearance. A roof 1.0 above the wall tops falls 0.92; one only 0.1 above them would fall
    // 0.02 and is held at the slab thickness, 0.1, so the roof never goes flat or slopes upwards.
    const float drop = std::max(HouseLook::RoofThickness, house.roof.height - wallTop - HouseLook::RoofClearance);
    // Heights are relative to the roof object, whose origin is the ridge: 0 at z = 0 and -drop at
    // the wall face. Past the face the line simply continues, so eaves hang lower than -drop.
    auto profile = [&](float z) { return glm::vec2(z, -drop * std::abs(z) / wallFace); };
    const engine::Material rows[2] = {engine::Material("Roof", house.roof.colour),
                                      engine::Material("Roof", Shade(house.roof.colour, 0.9f))};
    const engine::Material ridge("RoofRidge", Shade(house.roof.colour, 0.7f));
    const float front = -centre.z - 0.5f - HouseLook::RoofEaveOverhang;
    for (int y = 0; y < house.height; ++y)
        for (int x = 0; x < house.width; ++x) {
            if (!house.HasCell({x, y})) continue;
            // Eaves and gable ends reach past the plan's outer edges.
            const float left = house.HasCell({x - 1, y}) ? 0.5f : 0.5f + HouseLook::RoofGableOverhang;
            const float right = house.HasCell({x + 1, y}) ? 0.5f : 0.5f + HouseLook::RoofGableOverhang;
            const float before = house.HasCell({x, y - 1}) ? 0.5f : 0.5f + HouseLook::RoofEaveOverhang;
            const float after = house.HasCell({x, y + 1}) ? 0.5f : 0.5f + HouseLook::RoofEaveOverhang;
            // Unequal overhangs move the middle of the piece. With a neighbour on the left and
            // none on the right, the sides are 0.5 and 0.6, so the piece is 1.1 wide and its
            // middle moves 0.05 to the right.
            const float xc = static_cast<float>(x) - centre.x + (right - left) / 2;
            const float width = left + right;
            const float z0 = static_cast<float>(y) - centre.z - before;
            const float z1 = static_cast<float>(y) - centre.z + after;
            // A cell that straddles the ridge is split there, since a single slab would cut
            // straight across the peak. This happens in the middle row of an odd height; with an
            // even height the ridge falls on a cell boundary, unless an eave beside a hole crosses
            // it.
            if (z0 < 0 && z1 > 0) {
                AddRoofRows(roof->transform(), xc, width, profile(z0), profile(0), front, rows);
                AddRoofRows(roof->transform(), xc, width, profile(0), profile(z1), front, rows);
            } else {
                AddRoofRows(roof->transform(), xc, width, profile(z0), profile(z1), front, rows);
            }
            // The test differs from the one above in accepting z0 == 0. With an even height the
            // cell behind the ridge starts exactly there and takes the cap, while the cell in
            // front ends at 0 and takes none, so the cap is not doubled.
            if (z0 <= 0 && z1 > 0) {
                engine::SceneObject* cap = engine::SceneObject::Create("RoofRidge", &roof->transform());
                cap->transform().SetLocalPosition({xc, 0, 0});
                cap->transform().SetLocalScale({width, HouseLook::RoofThickness, HouseLook::RoofThickness * 1.6f});
                cap->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cube, ridge);
            }
        }
    // A chimney on the back slope, over the last cell of the far row.
    for (int x = house.width - 1; x >= 0; --x) {
        if (!house.HasCell({x, house.height - 1})) continue;
        // The far row only decides the column. The depth is half way from the ridge to the back
        // edge of the plan, so a height of 4 puts the chimney at z = 1.
        const float z = half / 2;
        const float base = profile(z).y;
        engine::SceneObject* chimney = engine::SceneObject::Create("Chimney", &roof->transform());
        chimney->transform().SetLocalPosition({static_cast<float>(x) - centre.x, base + 0.2f, z});
        // Base is negative, so a steeper roof makes a taller chimney. With a base of -0.4 it is
        // 0.6 tall around -0.2: it starts 0.1 inside the slope and ends 0.1 above the ridge line.
        chimney->transform().SetLocalScale({0.28f, 0.4f - base * 0.5f, 0.28f});
        chimney->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cube, ridge);
        break;
    }
    return roof;
}

engine::SceneObject* BuildTree(engine::Transform& parent, glm::vec3 position, float scale,
                               const EnvironmentData& colours) {
    engine::SceneObject* tree = engine::SceneObject::Create("Tree", &parent);
    tree->transform().SetLocalPosition(position);
    // Trunk and crown are placed from the tree's foot, so position is where the tree meets the
    // ground. The scale applies to their offsets too: at 0.5 the crown's middle sits at 0.55
    // instead of 1.1.
    tree->transform().SetLocalScale(glm::vec3(scale));
    engine::SceneObject* trunk = engine::SceneObject::Create("Trunk", &tree->transform());
    trunk->transform().SetLocalPosition({0, 0.4f, 0});
    trunk->transform().SetLocalScale({0.18f, 0.8f, 0.18f});
    trunk->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Cylinder,
                                              engine::Material("TreeTrunk", colours.trunk));
    engine::SceneObject* crown = engine::SceneObject::Create("Crown", &tree->transform());
    crown->transform().SetLocalPosition({0, 1.1f, 0});
    crown->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    crown->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Sphere,
                                              engine::Material("TreeCrown", colours.foliage));
    return tree;
}

// Beds of flowers along the back and the sides of the plot, outside the roof's eaves: the house
// stands in a garden. Colours cycle; positions follow the plot, so every house gets its own.
void BuildFlowerBeds(engine::SceneObject& root, const HouseLayout& house) {
    static constexpr engine::Color kFlowers[] = {
        {0.96f, 0.55f, 0.66f, 1}, {0.99f, 0.86f, 0.35f, 1}, {0.98f, 0.97f, 0.93f, 1}, {0.67f, 0.55f, 0.90f, 1}};
    const engine::Material soil("FlowerBedSoil", {0.63f, 0.50f, 0.37f, 1});
    engine::SceneObject* beds = engine::SceneObject::Create("Flower Beds", &root.transform());
    const float left = -0.5f - HouseLook::FlowerBedGap,
                right = static_cast<float>(house.width) - 0.5f + HouseLook::FlowerBedGap;
    const float back = static_cast<float>(house.height) - 0.5f + HouseLook::FlowerBedGap;
    const float front = 0.2f;
    int flower = 0;
    auto bed = [&](glm::vec3 from, glm::vec3 to) {
        const glm::vec3 along = to - from;
        const float length = glm::length(along);
        engine::SceneObject* strip = engine::SceneObject::Create("Bed", &beds->transform());
        strip->transform().SetLocalPosition((from + to) / 2.0f + glm::vec3(0, -0.02f, 0));
        // The strip is laid along whichever axis is longer and is not rotated, so a bed has to run
        // parallel to x or z. The extra 0.3 carries the soil 0.15 past the first and last flowers.
        strip->transform().SetLocalScale(std::abs(along.x) > std::abs(along.z) ? glm::vec3(length + 0.3f, 1, 0.3f)
                                                                               : glm::vec3(0.3f, 1, length + 0.3f));
        strip->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Plane, soil);
        const int count = std::max(1, static_cast<int>(length / 0.42f));
        // The loop includes count, so both ends get a flower. A back bed for a width of 4 is 4.3
        // long: count is 10, giving 11 flowers 0.43 apart. The colour counter is shared by the
        // beds, so the next one continues with colour 3.
        for (int i = 0; i <= count; ++i) {
            engine::SceneObject* bloom = engine::SceneObject::Create("Flower", &beds->transform());
            bloom->transform().SetLocalPosition(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(count)) +
                                                glm::vec3(0, 0.07f, 0));
            bloom->transform().SetLocalScale(glm::vec3(0.16f));
            bloom->AddComponent<engine::MeshRenderer>(engine::PrimitiveKind::Sphere,
                                                      engine::Material("Flower", kFlowers[flower++ % 4]));
        }
    };
    // The back bed stops 0.3 short of the side lines and the side beds 0.3 short of the back line.
    // With soil reaching 0.15 beyond the flowers, the strips do not overlap at the corners. The
    // front is left without a bed.
    bed({left + 0.3f, 0, back}, {right - 0.3f, 0, back});
    bed({left, 0, front}, {left, 0, back - 0.3f});
    bed({right, 0, front}, {right, 0, back - 0.3f});
}

}  // namespace

std::string HouseBuilder::TemplateName(std::string_view houseName, DoorHints hints) {
    return "houses/" + std::string(houseName) + (hints == DoorHints::Ids ? "" : "/plain");
}

engine::Template HouseBuilder::MakeTemplate(std::shared_ptr<const GameContent> content, const std::string& houseName,
                                            DoorHints hints) {
    // Fails when the template is made rather than when a level starts. A missing room is not
    // noticed here; Build throws for that when the template is built.
    if (!content || !content->FindHouse(houseName))
        throw std::invalid_argument("house '" + houseName + "' does not exist");
    // The lambda owns a share of the content and a copy of the name, and looks the house up afresh
    // on each build, so it holds no reference that could outlive its data.
    return engine::Template::Make<orvo::CustomLevelController>(
        TemplateName(houseName, hints), [content = std::move(content), houseName, hints](engine::SceneObject& root) {
            Build(root, *content->FindHouse(houseName), *content, hints);
        });
}

orvo::CustomLevelController* HouseBuilder::Build(engine::SceneObject& root, const HouseLayout& house,
                                                 const GameContent& content, DoorHints hints) {
    auto* controller = root.AddComponent<orvo::CustomLevelController>();

    BuildBoard(root, house);
    BuildRooms(root, house, content, hints);
    engine::SceneObject* roof = BuildRoof(root, house);

    // The end sequence's trees wait below the ground until they grow.
    engine::SceneObject* trees = engine::SceneObject::Create("Trees", &root.transform());
    std::vector<engine::Ref<engine::Transform>> treeList;
    // Just x and z come from the layout; the height is replaced by the waiting depth, -1.6.
    for (glm::vec3 position : house.trees)
        treeList.emplace_back(
            &BuildTree(trees->transform(), {position.x, -HouseLook::TreeHeight, position.z}, 1.0f, house.environment)
                 ->transform());

    // The garden's bushes stand at the board's four outer corners, for the environment to show.
    engine::SceneObject* garden = engine::SceneObject::Create("Garden", &root.transform());
    // For a 4 by 3 plan the bushes stand at x = -1.2 and 4.2 and at z = -0.2 and 3.2. The front
    // pair is thus close to the first row, while the back pair is 1.2 behind the last.
    const float w = static_cast<float>(house.width);
    const float h = static_cast<float>(house.height);
    const float out = HouseLook::BushInset;
    for (glm::vec3 corner : {glm::vec3(-out, 0, -0.2f), glm::vec3(w - 1 + out, 0, -0.2f), glm::vec3(-out, 0, h + 0.2f),
                             glm::vec3(w - 1 + out, 0, h + 0.2f)})
        BuildTree(garden->transform(), corner, 0.5f, house.environment);
    auto* environment = garden->AddComponent<Environment>();
    Environment::Settings surroundings;
    // The garden object is both the bushes' parent and the tree parent, and FetchTrees follows
    // once the bushes and the settings are in place. The end sequence's trees and the flower beds
    // hang under other objects, which keeps them apart from these.
    surroundings.treeParent = &garden->transform();
    environment->SetSettings(surroundings);
    environment->FetchTrees();

    BuildFlowerBeds(root, house);

    root.AddComponent<RoomInitializer>();
    auto* ending = root.AddComponent<EndSequence>();
    ending->cameraDuration = HouseLook::CameraDuration;
    ending->cameraPosition = house.closingCamera.pos;
    ending->cameraRotation = house.closingCamera.rot;
    ending->roof = &roof->transform();
    // The same roof height positions the roof in BuildRoof, so the target is where the roof
    // already stands when built. Changing one without the other would make the roof stop away from
    // its walls.
    ending->targetHeight = house.roof.height;
    ending->treeList = std::move(treeList);
    return controller;
}

}  // namespace house
