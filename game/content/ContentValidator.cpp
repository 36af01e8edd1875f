// Meaning checks over room templates, houses and the level list.
#include "game/content/ContentValidator.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/common.hpp>

#include <algorithm>
#include <map>

#include "game/content/Board.h"
#include "game/content/Geometry.h"
#include "game/content/JsonReader.h"
#include "game/content/Placement.h"

namespace house {

namespace {

std::string Cell(CellPos c) { return fmt::format("({}, {})", c.x, c.y); }

// The parser fills in source from the reader's file; a template built without one is named by its
// room name instead, so a problem never has an empty file.
std::string SourceOf(const RoomTemplate& room) {
    return room.source.empty() ? fmt::format("room '{}'", room.name) : room.source;
}
std::string SourceOf(const HouseLayout& house) {
    return house.source.empty() ? fmt::format("house '{}'", house.name) : house.source;
}
std::string LevelsSource(const GameContent& content) {
    return content.levelsSource.empty() ? std::string("levels") : content.levelsSource;
}

// Width and height of a footprint turned by `turns`.
CellPos Extent(const RoomTemplate& room, int turns) {
    // Placed at the origin, since only the size matters. The room must have at least one cell,
    // because front() on an empty list is undefined; ValidateLevels skips empty rooms before it
    // calls this.
    PlacedShape shape = Place(room, {turns, {0, 0}});
    CellPos lo = shape.cells.front(), hi = lo;
    for (CellPos c : shape.cells) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Both corners are cells inside the footprint, hence the added one: corners (0, 0) and (2, 1)
    // span 3 x 2 cells.
    return hi - lo + CellPos(1, 1);
}

}  // namespace

// Judges a template by itself, without houses or levels. Apart from an empty footprint, a problem
// does not end the checks, so one call can report several.
void ContentValidator::ValidateRoom(const RoomTemplate& room, std::vector<ContentProblem>& problems) {
    const std::string file = SourceOf(room);
    auto problem = [&](const FieldPath& field, std::string reason) {
        problems.push_back({file, field.ToString(), std::move(reason)});
    };
    // The search below starts at cell 0, so an empty footprint has to leave here.
    if (room.cells.empty()) {
        problem("cells", "a room needs at least one cell");
        return;
    }
    // Comparing only with earlier cells reports a pair once, at its later entry. A cell listed
    // three times gives three problems: one at the second entry and two at the third.
    for (size_t i = 0; i < room.cells.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (room.cells[i] == room.cells[j])
                problem(FieldPath::Index("cells", i),
                        fmt::format("cell {} is already listed as cells[{}]", Cell(room.cells[i]), j));

    // Walls and doors are drawn around one floor, so the footprint must be one edge-connected piece.
    std::vector<bool> reached(room.cells.size(), false);
    // Flood fill from the first cell, with open as the stack of cells whose neighbours are still
    // to be looked at. A cell is marked when it is pushed, so it is pushed once and the loop ends.
    std::vector<size_t> open{0};
    reached[0] = true;
    while (!open.empty()) {
        CellPos c = room.cells[open.back()];
        open.pop_back();
        for (size_t i = 0; i < room.cells.size(); ++i) {
            CellPos d = room.cells[i] - c;
            // The distances along both axes add up to 1 for edge neighbours only; a diagonal
            // neighbour gives 2, so cells (0, 0) and (1, 1) alone are two pieces.
            if (!reached[i] && std::abs(d.x) + std::abs(d.y) == 1) {
                reached[i] = true;
                open.push_back(i);
            }
        }
    }
    // Connection is measured from cells[0]. If that one is the stray cell, the rest of the room is
    // what gets reported.
    for (size_t i = 0; i < room.cells.size(); ++i)
        if (!reached[i])
            problem(FieldPath::Index("cells", i),
                    fmt::format("cell {} does not touch the rest of the room edge to edge", Cell(room.cells[i])));

    for (size_t i = 0; i < room.doors.size(); ++i) {
        const RoomDoor& door = room.doors[i];
        const FieldPath field = FieldPath::Index("doors", i);
        if (!room.HasCell(door.cell)) {
            problem(field.Key("cell"), fmt::format("{} is not a cell of this room", Cell(door.cell)));
            // The side checks below make sense only for a cell of the room, so this door is left
            // at that.
            continue;
        }
        if (door.id < 0) problem(field.Key("id"), "must be 0 or more");
        if (room.HasCell(door.cell + SideDirection(door.side)))
            problem(field.Key("side"),
                    fmt::format("the {} side of {} faces another cell of this room, so the door leads nowhere",
                                ToString(door.side), Cell(door.cell)));
        // Doors on different sides of one cell are fine. The same side twice is not, because Board
        // keeps a single door slot per cell and side.
        for (size_t j = 0; j < i; ++j)
            if (room.doors[j].cell == door.cell && room.doors[j].side == door.side)
                problem(field, fmt::format("the {} side of {} already has a door (doors[{}])", ToString(door.side),
                                           Cell(door.cell), j));
    }
    for (size_t i = 0; i < room.furniture.size(); ++i)
        if (!room.HasCell(room.furniture[i].cell))
            problem(FieldPath::Index("furniture", i).Key("cell"),
                    fmt::format("{} is not a cell of this room", Cell(room.furniture[i].cell)));
}

// Checks each listed room against the board and the rooms before it. broken holds names that
// already have problems of their own, so that a reference to one is not also reported as a room
// that does not exist.
void ContentValidator::ValidateHouse(const HouseLayout& house, const GameContent& content, const BrokenNames& broken,
                                     std::vector<ContentProblem>& problems) {
    const std::string file = SourceOf(house);
    auto problem = [&](const FieldPath& field, std::string reason) {
        problems.push_back({file, field.ToString(), std::move(reason)});
    };
    // The lookups below index cells by width and height, so a size that does not match has to stop
    // the check here. The limit of 16 equals the one ParseHouse sets.
    if (house.width < 1 || house.height < 1 || house.width > Board::MAX_SIDE || house.height > Board::MAX_SIDE ||
        house.cells.size() != static_cast<size_t>(house.width) * static_cast<size_t>(house.height)) {
        problem("plan", fmt::format("the board must be 1 to {} cells a side with one entry per cell", Board::MAX_SIDE));
        return;
    }
    // Which house room covers each cell, to name both rooms of an overlap.
    std::map<std::pair<int, int>, size_t> owner;
    bool anyConnected = false;
    for (size_t i = 0; i < house.rooms.size(); ++i) {
        const HouseRoom& entry = house.rooms[i];
        const FieldPath field = FieldPath::Index("rooms", i);
        // Noted before the template lookup, so a connected hall whose template is missing does not
        // also cause the "no room is connected" problem.
        anyConnected = anyConnected || entry.connected;
        const RoomTemplate* room = content.FindRoom(entry.room);
        if (!room) {
            if (!broken.rooms.contains(entry.room))
                problem(field.Key("room"), fmt::format("room '{}' does not exist", entry.room));
            continue;
        }
        // Tested before Place, which is then called only with turns from 0 to 3.
        if (entry.placement.turns < 0 || entry.placement.turns > 3) {
            problem(field.Key("turns"), "must be from 0 to 3");
            continue;
        }
        PlacedShape shape = Place(*room, entry.placement);
        for (CellPos c : shape.cells) {
            // The bounds come first so that HasCell is asked only about cells on the board, and so
            // that the message can tell a hole from a cell outside. With width 4, x = 3 is the
            // last column and x = 4 is off the board.
            bool inBounds = c.x >= 0 && c.y >= 0 && c.x < house.width && c.y < house.height;
            if (!inBounds || !house.HasCell(c)) {
                problem(field, fmt::format("room '{}' at {} turned {} covers {}, which is {}", entry.room,
                                           Cell(entry.placement.at), entry.placement.turns, Cell(c),
                                           inBounds ? "a hole" : "off the board"));
                continue;
            }
            // emplace keeps the first owner of a cell. If rooms 0, 2 and 5 share one, both 2 and 5
            // are reported as overlapping rooms[0].
            auto [it, fresh] = owner.emplace(std::pair{c.x, c.y}, i);
            if (!fresh)
                problem(field, fmt::format("room '{}' overlaps rooms[{}] ('{}') on cell {}", entry.room, it->second,
                                           house.rooms[it->second].room, Cell(c)));
        }
    }
    // Board::IsInCorrectPlace matches doors of connected rooms only, so without a connected room
    // at the start no first tray room could ever be correct.
    if (!anyConnected) problem("rooms", "no room is connected to start with; the hall needs \"connected\": true");
}

// Checks each level against its house and its tray. A step that lacks what it needs skips the rest
// of that level, while the other levels are still checked.
void ContentValidator::ValidateLevels(const GameContent& content, const BrokenNames& broken,
                                      std::vector<ContentProblem>& problems) {
    const std::string file = LevelsSource(content);
    auto problem = [&](const FieldPath& field, std::string reason) {
        problems.push_back({file, field.ToString(), std::move(reason)});
    };
    if (static_cast<int>(content.levels.size()) < MIN_LEVEL_COUNT)
        problem("levels", fmt::format("has {} records; it needs at least {} because play loops back to index {}",
                                      content.levels.size(), MIN_LEVEL_COUNT, MIN_LEVEL_COUNT - 1));

    std::map<std::string, size_t, std::less<>> ids;
    for (size_t li = 0; li < content.levels.size(); ++li) {
        const LevelRecord& level = content.levels[li];
        const FieldPath path = FieldPath::Index("levels", li);
        const FieldPath trayPath = path.Key("rooms");
        // A broken record holds defaults where the file was wrong, so judging it would give
        // misleading problems. Leaving before the id is stored also keeps its id from clashing
        // with that of a good record.
        if (broken.levels.contains(li)) continue;
        if (auto [it, fresh] = ids.emplace(level.id, li); !fresh)
            problem(path.Key("id"), fmt::format("'{}' is already the id of levels[{}]", level.id, it->second));
        if (level.seconds < 0) problem(path.Key("seconds"), "must be 0 (no time limit) or more");
        if (level.controller.empty())
            problem(path.Key("controller"), "must name a level controller class");
        else if (std::find(LEVEL_CONTROLLER_CLASSES.begin(), LEVEL_CONTROLLER_CLASSES.end(), level.controller) ==
                 LEVEL_CONTROLLER_CLASSES.end())
            problem(path.Key("controller"), fmt::format("'{}' is not a level controller of the game; use one of {}",
                                                        level.controller, fmt::join(LEVEL_CONTROLLER_CLASSES, ", ")));
        if (level.camera.orthoSize <= 0) problem(path.Key("camera").Key("orthoSize"), "must be greater than 0");

        const HouseLayout* house = content.FindHouse(level.house);
        if (!house && !broken.houses.contains(level.house))
            problem(path.Key("house"), fmt::format("house '{}' does not exist", level.house));

        // The tray's rooms, with their entry index for messages.
        std::vector<std::pair<size_t, const RoomTemplate*>> tray;
        // Turns false when a template is not found. A tray that is empty for that reason has its
        // cause recorded elsewhere and must not be called empty as well.
        bool trayComplete = true;
        for (size_t ri = 0; ri < level.rooms.size(); ++ri) {
            // An empty slot is allowed and skipped. ri still counts it, so messages point at the
            // entry's place in the file.
            if (!level.rooms[ri]) continue;
            const RoomTemplate* room = content.FindRoom(*level.rooms[ri]);
            if (!room) {
                trayComplete = false;
                if (!broken.rooms.contains(*level.rooms[ri]))
                    problem(trayPath.At(ri), fmt::format("room '{}' does not exist", *level.rooms[ri]));
                continue;
            }
            tray.emplace_back(ri, room);
        }
        if (trayComplete && tray.empty()) {
            problem(trayPath, "the tray has no rooms");
            continue;
        }

        // Without its house the level's doors and board cannot be judged; that is reported above.
        if (!house) continue;

        // Door ids of every other room of the level: the house's rooms and the other tray rooms.
        std::vector<const RoomTemplate*> houseRooms;
        for (const HouseRoom& r : house->rooms)
            if (const RoomTemplate* t = content.FindRoom(r.room)) houseRooms.push_back(t);
        for (size_t k = 0; k < tray.size(); ++k) {
            auto [ri, room] = tray[k];
            const FieldPath field = trayPath.At(ri);
            if (room->doors.empty()) {
                problem(field,
                        fmt::format("room '{}' has no doors, so it can never stand in its correct place", room->name));
                continue;
            }
            auto hasId = [](const RoomTemplate* other, int id) {
                return std::any_of(other->doors.begin(), other->doors.end(),
                                   [id](const RoomDoor& d) { return d.id == id; });
            };
            // One shared id is enough: a room with doors 3 and 7 passes if another room has a 7.
            // This is a necessary condition only; whether the two doors can face each other on the
            // board is not tested.
            bool meets = false;
            std::string idList;
            for (const RoomDoor& d : room->doors) {
                idList += (idList.empty() ? "" : ", ") + std::to_string(d.id);
                for (const RoomTemplate* other : houseRooms) meets = meets || hasId(other, d.id);
                // The room is left out by its tray position, not by its template, so the same
                // template listed twice can meet its own copy.
                for (size_t o = 0; o < tray.size(); ++o) meets = meets || (o != k && hasId(tray[o].second, d.id));
            }
            if (!meets)
                problem(field,
                        fmt::format("no other room of this level has any of room '{}''s door ids ({}), so it can "
                                    "never stand in its correct place",
                                    room->name, idList));
        }

        // covered is indexed by width and height, so a mismatch must not get past this line;
        // ValidateHouse has its own message for it.
        if (house->cells.size() != static_cast<size_t>(house->width) * static_cast<size_t>(house->height)) continue;
        int freeCells = 0;
        {
            // Cells are marked rather than subtracted, so a cell under two overlapping rooms is
            // taken off once. With 12 house cells of which rooms cover 5, 7 are free.
            std::vector<bool> covered(house->cells.size(), false);
            for (const HouseRoom& r : house->rooms)
                if (const RoomTemplate* t = content.FindRoom(r.room))
                    for (CellPos c : Place(*t, r.placement).cells)
                        if (house->HasCell(c)) covered[CellIndex(c, house->width)] = true;
            for (size_t i = 0; i < house->cells.size(); ++i) freeCells += house->cells[i] && !covered[i];
        }
        int needed = 0;
        for (auto [ri, room] : tray) {
            needed += static_cast<int>(room->cells.size());
            // A room without cells adds nothing to needed and would break Extent.
            if (room->cells.empty()) continue;
            // Turns 2 and 3 repeat the extents of 0 and 1, so two cases are enough. On a 6 x 3
            // board a 2 x 5 room is too tall upright but fits as 5 x 2. Holes and other rooms are
            // not considered here.
            CellPos upright = Extent(*room, 0), turned = Extent(*room, 1);
            bool fits = (upright.x <= house->width && upright.y <= house->height) ||
                        (turned.x <= house->width && turned.y <= house->height);
            if (!fits)
                problem(trayPath.At(ri),
                        fmt::format("room '{}' is {} x {} cells and fits house '{}' ({} x {}) in no turn", room->name,
                                    upright.x, upright.y, house->name, house->width, house->height));
        }
        // Compares totals only: rooms of 4 and 5 cells need 9, so 8 free cells are too few. Enough
        // cells do not yet prove that the shapes can be packed.
        if (needed > freeCells)
            problem(path, fmt::format("the tray rooms need {} cells but house '{}' has only {} free", needed,
                                      house->name, freeCells));
    }
}

// Problems come out in this order: rooms, houses, levels. Later stages run even when earlier ones
// found something, which is why they guard against empty rooms and mismatched boards themselves.
std::vector<ContentProblem> ContentValidator::Validate(const GameContent& content, const BrokenNames& broken) {
    std::vector<ContentProblem> problems;
    for (const auto& [name, room] : content.rooms) ValidateRoom(room, problems);
    for (const auto& [name, house] : content.houses) ValidateHouse(house, content, broken, problems);
    ValidateLevels(content, broken, problems);
    return problems;
}

}  // namespace house
