// Field-by-field reading of room, house and level-list files.
#include "game/content/ContentParser.h"

#include <fmt/format.h>

#include "game/content/Geometry.h"
#include "game/content/JsonObject.h"

namespace house {

namespace {

using nlohmann::json;

// A designer's free-text remark allowed at the top of every file.
void SkipNote(JsonObject& object) {
    // Asking for the remark makes it a known field, so the unknown-field report at the end of the
    // object's life passes over it. The text itself is dropped.
    std::string note;
    object.String("note", note, Need::Optional);
}

// Null means "nothing to loop over", whether the field is absent or not a list. An empty list is
// returned like any other and simply yields no entries.
const json* ArrayField(JsonObject& object, std::string_view key, Need need) {
    const json* v = object.Field(key, need);
    if (v && !v->is_array()) {
        object.Reader().Problem(object.PathOf(key), "must be a list [ ... ]");
        return nullptr;
    }
    return v;
}

// Appends the door even when one of its fields was wrong. That does no harm, because ParseRoom
// compares problem counts at its end and then drops the whole room.
void ParseDoor(JsonReader& reader, const json& value, const FieldPath& path, RoomTemplate& room) {
    JsonObject object(reader, value, path);
    RoomDoor door;
    object.Cell("cell", door.cell, Need::Required);
    std::string side;
    if (object.String("side", side, Need::Required)) {
        // An unknown word leaves door.side at its default, and the recorded problem keeps that
        // default from reaching the game.
        if (auto parsed = ParseSide(side))
            door.side = *parsed;
        else
            reader.Problem(object.PathOf("side"), fmt::format("must be north, east, south or west, not '{}'", side));
    }
    object.Int("id", door.id, Need::Required, 0, 1'000'000);
    room.doors.push_back(door);
}

// Like ParseDoor, appends the piece whatever went wrong and leaves it to ParseRoom to drop the
// room. Whether the cell belongs to the room is tested later, in ValidateRoom.
void ParseFurniture(JsonReader& reader, const json& value, const FieldPath& path, RoomTemplate& room) {
    JsonObject object(reader, value, path);
    FurniturePiece piece;
    object.String("name", piece.name, Need::Required);
    std::string kind;
    if (object.String("kind", kind, Need::Required)) {
        if (kind == "box")
            piece.shape = FurnitureShape::Box;
        else if (kind == "cylinder")
            piece.shape = FurnitureShape::Cylinder;
        else
            reader.Problem(object.PathOf("kind"), fmt::format("must be box or cylinder, not '{}'", kind));
    }
    object.Cell("cell", piece.cell, Need::Required);
    object.Vec3("offset", piece.offset, Need::Optional);
    // The size goes through a local first, so piece.size changes only when all three extents are
    // positive: 1, 0, 2 is reported and leaves the default in place.
    if (const json* size = object.Field("size", Need::Required)) {
        glm::vec3 s{};
        if (reader.ReadVec3(*size, object.PathOf("size"), s)) {
            if (s.x > 0 && s.y > 0 && s.z > 0)
                piece.size = s;
            else
                reader.Problem(object.PathOf("size"), "every extent must be greater than 0");
        }
    }
    object.Colour("colour", piece.colour, Need::Required);
    room.furniture.push_back(piece);
}

// The camera record shared by level records and a house's closing view.
bool ParseCamera(JsonObject& parent, std::string_view key, CameraPlacement& out) {
    const json* value = parent.Field(key, Need::Required);
    if (!value) return false;
    JsonReader& reader = parent.Reader();
    // Problems from other fields may be on record already, so only those added from here on count
    // against this camera.
    int before = reader.ProblemCount();
    {
        JsonObject object(reader, *value, parent.PathOf(key));
        object.Positive("orthoSize", out.orthoSize, Need::Required);
        object.Vec3("pos", out.pos, Need::Required);
        object.Vec3("rot", out.rot, Need::Required);
    }  // unknown fields are reported here
    // Compared after the block, so an unknown field in the camera record also makes the result
    // false.
    return reader.ProblemCount() == before;
}

}  // namespace

// Reads on after a mistake, to collect as many problems as possible in one run, and decides only
// at the end whether the room is returned.
std::optional<RoomTemplate> ContentParser::ParseRoom(const json& json, std::string name, JsonReader& reader) {
    int before = reader.ProblemCount();
    RoomTemplate room;
    room.name = std::move(name);
    // Kept so that the validator can name the file in its own messages, long after the reader is
    // done.
    room.source = reader.File();
    // Set before the fields are read, because wallColour is optional and a file without it keeps
    // this colour.
    room.wallColour = {0.96f, 0.94f, 0.90f, 1};
    {
        JsonObject object(reader, json, "");
        SkipNote(object);
        if (const auto* cells = ArrayField(object, "cells", Need::Required)) {
            for (size_t i = 0; i < cells->size(); ++i) {
                CellPos c{};
                if (reader.ReadCell((*cells)[i], FieldPath("cells").At(i), c)) room.cells.push_back(c);
            }
        }
        if (const auto* doors = ArrayField(object, "doors", Need::Required))
            for (size_t i = 0; i < doors->size(); ++i)
                ParseDoor(reader, (*doors)[i], FieldPath::Index("doors", i), room);
        object.Colour("colour", room.colour, Need::Required);
        object.Colour("wallColour", room.wallColour, Need::Optional);
        if (const auto* furniture = ArrayField(object, "furniture", Need::Optional))
            for (size_t i = 0; i < furniture->size(); ++i)
                ParseFurniture(reader, (*furniture)[i], FieldPath::Index("furniture", i), room);
    }
    // The block above has closed the object by now, so its unknown fields are part of this count.
    if (reader.ProblemCount() != before) return std::nullopt;
    return room;
}

namespace {

// Needs width and height to be read first, since both the row count and the row length are judged
// against them. With sizeKnown false the plan is still fetched, so a plan that is no list is
// reported all the same.
void ParsePlan(JsonObject& object, HouseLayout& house, bool sizeKnown) {
    JsonReader& reader = object.Reader();
    const json* plan = ArrayField(object, "plan", Need::Required);
    if (!plan || !sizeKnown) return;
    if (plan->size() != static_cast<size_t>(house.height)) {
        reader.Problem("plan", fmt::format("must have {} rows (the height), not {}", house.height, plan->size()));
        return;
    }
    // Everything starts as a hole, so a row that is skipped or cut short below leaves no stale
    // cells.
    house.cells.assign(static_cast<size_t>(house.width) * static_cast<size_t>(house.height), false);
    bool any = false;
    // The plan reads like the screen: the first row is the far one (y = height - 1), the last
    // row is y = 0, next to the tray.
    for (size_t r = 0; r < plan->size(); ++r) {
        const FieldPath field = FieldPath::Index("plan", r);
        const json& row = (*plan)[r];
        // The length is counted in bytes, so a character outside ASCII counts as more than one.
        // The type test must come first, because get_ref throws on a value that is not a string.
        if (!row.is_string() || row.get_ref<const std::string&>().size() != static_cast<size_t>(house.width)) {
            reader.Problem(field, fmt::format("must be a text of {} characters (the width)", house.width));
            continue;
        }
        const std::string& text = row.get_ref<const std::string&>();
        // With height 3, row 0 of the plan becomes y = 2 and row 2 becomes y = 0.
        int y = house.height - 1 - static_cast<int>(r);
        for (int x = 0; x < house.width; ++x) {
            char c = text[static_cast<size_t>(x)];
            if (c != '#' && c != '.') {
                reader.Problem(field, fmt::format("character {} is '{}'; use '#' for a cell and '.' for a hole", x, c));
                // One wrong character ends the row, so a row gives at most one such problem.
                break;
            }
            // Cells are stored row by row from y = 0: in a house of width 4, cell (1, 2) has index
            // 2 * 4 + 1 = 9.
            house.cells[CellIndex({x, y}, house.width)] = c == '#';
            any = any || c == '#';
        }
    }
    if (!any) reader.Problem("plan", "has no cells ('#')");
}

// Reads only names and numbers. Whether the room exists, stays on the board and overlaps nothing
// is for ValidateHouse, which has all templates at hand.
void ParseHouseRoom(JsonReader& reader, const json& value, const FieldPath& path, HouseLayout& house) {
    JsonObject object(reader, value, path);
    HouseRoom room;
    object.String("room", room.room, Need::Required);
    object.Cell("at", room.placement.at, Need::Required);
    object.Int("turns", room.placement.turns, Need::Optional, 0, 3);
    object.Bool("connected", room.connected, Need::Optional);
    house.rooms.push_back(room);
}

}  // namespace

std::optional<HouseLayout> ContentParser::ParseHouse(const json& json, std::string name, JsonReader& reader) {
    int before = reader.ProblemCount();
    HouseLayout house;
    house.name = std::move(name);
    house.source = reader.File();
    {
        JsonObject object(reader, json, "");
        SkipNote(object);
        bool sized = object.Int("width", house.width, Need::Required, 1, 16);
        // The call stands before "&& sized" on purpose: the other way round, a bad width would
        // skip reading the height, and its mistakes would go unreported.
        sized = object.Int("height", house.height, Need::Required, 1, 16) && sized;
        ParsePlan(object, house, sized);
        if (const auto* rooms = ArrayField(object, "rooms", Need::Required))
            for (size_t i = 0; i < rooms->size(); ++i)
                ParseHouseRoom(reader, (*rooms)[i], FieldPath::Index("rooms", i), house);
        if (const auto* roofValue = object.Field("roof", Need::Required)) {
            JsonObject roof(reader, *roofValue, "roof");
            roof.Colour("colour", house.roof.colour, Need::Required);
            roof.Positive("height", house.roof.height, Need::Required);
        }
        if (const auto* trees = ArrayField(object, "trees", Need::Optional)) {
            for (size_t i = 0; i < trees->size(); ++i) {
                glm::vec2 xz{};
                // The file gives a tree as two numbers on the ground: 3, 5 becomes the world
                // position (3, 0, 5).
                if (reader.ReadVec2((*trees)[i], FieldPath("trees").At(i), xz)) house.trees.push_back({xz.x, 0, xz.y});
            }
        }
        // The result is not needed here, because a bad camera raises the problem count that is
        // compared below.
        ParseCamera(object, "closingCamera", house.closingCamera);
        if (const auto* envValue = object.Field("environment", Need::Required)) {
            JsonObject env(reader, *envValue, "environment");
            env.Colour("ground", house.environment.ground, Need::Required);
            env.Colour("sky", house.environment.sky, Need::Required);
            env.Colour("foliage", house.environment.foliage, Need::Optional);
            env.Colour("trunk", house.environment.trunk, Need::Optional);
        }
    }
    if (reader.ProblemCount() != before) return std::nullopt;
    return house;
}

namespace {

// Pushes exactly one record per call, broken or not, so that an index into levels is also the
// index in the file. ParseLevels relies on this for its broken list, and the validator for its
// field paths.
void ParseLevel(JsonReader& reader, const json& value, const FieldPath& path, std::vector<LevelRecord>& levels) {
    JsonObject object(reader, value, path);
    LevelRecord level;
    object.String("id", level.id, Need::Required);
    object.String("controller", level.controller, Need::Required);
    // At most one day, 86400 seconds; 0 stands for no time limit.
    object.Int("seconds", level.seconds, Need::Required, 0, 24 * 3600);
    object.String("house", level.house, Need::Required);
    if (const auto* rooms = ArrayField(object, "rooms", Need::Required)) {
        for (size_t i = 0; i < rooms->size(); ++i) {
            const json& entry = (*rooms)[i];
            std::string name;
            // A null entry is a tray slot without a room. It is kept as an empty optional, so the
            // rooms after it keep their positions.
            if (entry.is_null())
                level.rooms.emplace_back(std::nullopt);
            else if (reader.ReadString(entry, object.PathOf("rooms").At(i), name))
                level.rooms.emplace_back(std::move(name));
        }
    }
    ParseCamera(object, "camera", level.camera);
    std::string hints;
    // An empty text is accepted and leaves doorHints at its default, just as leaving the field out
    // does.
    if (object.String("doorHints", hints, Need::Optional) && !hints.empty()) {
        if (hints == "ids")
            level.doorHints = DoorHints::Ids;
        else if (hints == "doors")
            level.doorHints = DoorHints::Doors;
        else
            reader.Problem(object.PathOf("doorHints"), fmt::format("must be ids or doors, not '{}'", hints));
    }
    object.Int("finishedHouses", level.finishedHouses, Need::Optional, 1, 1'000'000);
    levels.push_back(std::move(level));
}

}  // namespace

// Unlike the other two parsers it returns what it has despite problems, and marks the records
// concerned. The object lives until the return, so unknown top-level fields are reported after the
// loop and blamed on no record.
ContentParser::ParsedLevels ContentParser::ParseLevels(const json& json, JsonReader& reader) {
    ParsedLevels parsed;
    JsonObject object(reader, json, "");
    SkipNote(object);
    if (const auto* list = ArrayField(object, "levels", Need::Required)) {
        // Also true for an empty list; it tells "no records" apart from "no list".
        parsed.listRead = true;
        for (size_t i = 0; i < list->size(); ++i) {
            int before = reader.ProblemCount();
            ParseLevel(reader, (*list)[i], FieldPath::Index("levels", i), parsed.levels);
            // ParseLevel has closed its own objects by now, so unknown fields inside a record
            // count against that record.
            if (reader.ProblemCount() != before) parsed.broken.push_back(i);
        }
    }
    return parsed;
}

}  // namespace house
