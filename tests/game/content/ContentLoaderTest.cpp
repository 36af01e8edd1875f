// Loading content folders: what a valid set yields, and the message every kind of mistake makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "game/content/ContentLoader.h"
#include "tests/game/content/ContentFixtures.h"

namespace {

using content_testing::ContentFolder;
using house::CellPos;
using nlohmann::json;

// Puts a line break before every problem, not after it, so the text can be streamed straight
// behind a label such as "got:". With no problems it is empty and adds nothing to the failure
// message.
std::string Listing(const std::vector<house::ContentProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += "\n  " + p.ToString();
    return text;
}

// Bends the fixture towards the less common spellings of valid content: a plan with a hole, a null
// tray entry, and the optional level fields written out. It then follows the values into the
// loaded structures.
TEST(ContentLoader, LoadsAValidFolder) {
    auto files = content_testing::ValidFiles();
    files["houses/cottage.json"]["plan"] = {"#.#", "###"};  // a hole in the far row
    // The hall's cells become (0, 0) and (0, 1) below, so standing here unturned it covers the
    // left column of the board and stays clear of the hole at (1, 1).
    files["houses/cottage.json"]["rooms"][0]["at"] = {0, 0};
    files["levels.json"]["levels"][1]["rooms"] = {nullptr, "bedroom"};
    // The hole leaves 5 of the board's 3 x 2 cells and the hall takes 2 of them, so 3 are free.
    // The fixture's bedroom of 4 cells would no longer fit; one of 2 cells does.
    files["rooms/bedroom.json"]["cells"] = {{0, 0}, {1, 0}};
    // Furniture has to stand on a cell of its room. An empty list keeps any piece from being left
    // on a cell that was just taken away, which would make the folder invalid.
    files["rooms/bedroom.json"]["furniture"] = json::array();
    files["rooms/hall.json"]["cells"] = {{0, 0}, {0, 1}};
    files["levels.json"]["levels"][2]["doorHints"] = "doors";
    files["levels.json"]["levels"][2]["finishedHouses"] = 2;
    ContentFolder folder(files);

    house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
    // Has to be an ASSERT: a failed load carries no content, and the next line dereferences it.
    ASSERT_TRUE(result.Ok()) << Listing(result.problems);
    // Refers into result, which therefore has to outlive all the checks below.
    const house::GameContent& content = *result.content;
    ASSERT_EQ(content.levels.size(), 8u);

    const house::HouseLayout* cottage = content.FindHouse("cottage");
    ASSERT_NE(cottage, nullptr);
    EXPECT_EQ(cottage->width, 3);
    // The plan is read from the top downwards: plan[0] is y = 2 - 1 - 0 = 1, so the '.' at
    // character 1 is cell (1, 1).
    EXPECT_FALSE(cottage->HasCell({1, 1})) << "the first plan row is the far one, y = height - 1";
    // The same column in the near row is a cell. Together with the check above, this fails if the
    // rows are read in the opposite order.
    EXPECT_TRUE(cottage->HasCell({1, 0}));
    ASSERT_EQ(cottage->rooms.size(), 1u);
    EXPECT_TRUE(cottage->rooms[0].connected);
    EXPECT_EQ(cottage->rooms[0].placement.turns, 0);
    ASSERT_EQ(cottage->trees.size(), 2u);
    EXPECT_EQ(cottage->trees[1], glm::vec3(4, 0, 2.5f)) << "[x, z] on the ground";
    EXPECT_FLOAT_EQ(cottage->closingCamera.rot.x, 40);
    // Colour channels are bytes divided by 255, so the last pair of digits, f7, gives a blue of
    // about 0.969.
    EXPECT_FLOAT_EQ(cottage->environment.sky.b, 0xf7 / 255.0f);

    const house::LevelRecord& level = content.levels[1];
    EXPECT_EQ(level.id, "level-1");
    EXPECT_EQ(level.controller, "DefaultLevelController");
    // The null entry keeps its slot, so the tray has two entries and "bedroom" stays at index 1.
    // Dropping nulls while loading would shift the entries behind them.
    ASSERT_EQ(level.rooms.size(), 2u);
    EXPECT_FALSE(level.rooms[0]) << "null is an empty tray entry";
    EXPECT_EQ(level.rooms[1], "bedroom");
    EXPECT_EQ(content.levels[3].seconds, 90);
    EXPECT_EQ(level.camera.pos, glm::vec3(1, 13, -8));
    EXPECT_FLOAT_EQ(level.camera.orthoSize, 4.2f);
    EXPECT_EQ(level.doorHints, house::DoorHints::Ids) << "mats show ids unless the level says otherwise";
    EXPECT_EQ(level.finishedHouses, 1);
    // Level 2 had both optional fields written out above, while the expectations on level 1 cover
    // the values used without them. Both are needed to tell a field that is read from one that
    // stays at its default.
    EXPECT_EQ(content.levels[2].doorHints, house::DoorHints::Doors);
    EXPECT_EQ(content.levels[2].finishedHouses, 2);
}

// Loads the fixture unchanged, since the test above strips the bedroom's furniture and so cannot
// check it.
TEST(ContentLoader, ReadsRoomTemplatesWhole) {
    ContentFolder folder(content_testing::ValidFiles());
    house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
    ASSERT_TRUE(result.Ok()) << Listing(result.problems);
    const house::RoomTemplate* bedroom = result.content->FindRoom("bedroom");
    ASSERT_NE(bedroom, nullptr);
    // The template remembers the file it came from, spelt the way folder.File() spells it. Problem
    // messages begin with the same spelling, so paths compare equal as text.
    EXPECT_EQ(bedroom->source, folder.File("rooms/bedroom.json"));
    EXPECT_EQ(bedroom->cells.front(), CellPos(0, 0)) << "the first cell is the reference cell";
    ASSERT_EQ(bedroom->doors.size(), 1u);
    EXPECT_EQ(bedroom->doors[0].side, house::Side::West);
    EXPECT_FLOAT_EQ(bedroom->colour.r, 0x9c / 255.0f);
    // The wall colour uses the eight-digit form, whose last pair is the alpha: 0x80 / 255 is about
    // 0.5.
    EXPECT_FLOAT_EQ(bedroom->wallColour.a, 0x80 / 255.0f);
    ASSERT_EQ(bedroom->furniture.size(), 2u);
    EXPECT_EQ(bedroom->furniture[1].shape, house::FurnitureShape::Cylinder);
    EXPECT_EQ(bedroom->furniture[1].offset, glm::vec3(0.2f, 0, 0.2f));
    EXPECT_EQ(bedroom->furniture[0].offset, glm::vec3(0)) << "offset defaults to the cell's centre";
    const house::RoomTemplate* hall = result.content->FindRoom("hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_GT(hall->wallColour.r, 0.9f) << "walls default to a warm white";
}

// One deliberate mistake and the message it has to cause. The message leaves out the path because
// the folder is created anew for every case, so its path is known only while the test runs.
struct BrokenCase {
    const char* what;
    // Gets a fresh copy of the valid files, keyed by path inside the folder, and changes it in
    // place before anything is loaded.
    std::function<void(ContentFolder::Files&)> breakIt;
    std::string file;     // inside the folder
    std::string message;  // "field: reason" as printed after the file
};

// The changes lean on the fixture's exact contents, for example eight levels, so that erasing
// index 7 leaves 7 records. Indices in the messages count from 0. The file a message names can
// differ from the file that was changed: whether a tray room fits its board or shares door ids
// depends on the level that uses it, so those mistakes in a room file are reported against
// levels.json. The last case expects no field name because the whole file has the wrong type.
const BrokenCase BROKEN[] = {
    {"tray room that does not exist", [](auto& f) { f["levels.json"]["levels"][3]["rooms"][1] = "kitchen2"; },
     "levels.json", "levels[3].rooms[1]: room 'kitchen2' does not exist"},
    {"house that does not exist", [](auto& f) { f["levels.json"]["levels"][1]["house"] = "mansion"; }, "levels.json",
     "levels[1].house: house 'mansion' does not exist"},
    {"negative seconds", [](auto& f) { f["levels.json"]["levels"][2]["seconds"] = -1; }, "levels.json",
     "levels[2].seconds: must be from 0 to 86400, not -1"},
    {"fractional seconds", [](auto& f) { f["levels.json"]["levels"][2]["seconds"] = 1.5; }, "levels.json",
     "levels[2].seconds: must be a whole number"},
    {"level without camera", [](auto& f) { f["levels.json"]["levels"][0].erase("camera"); }, "levels.json",
     "levels[0].camera: required field is missing"},
    {"camera without size", [](auto& f) { f["levels.json"]["levels"][0]["camera"]["orthoSize"] = 0; }, "levels.json",
     "levels[0].camera.orthoSize: must be greater than 0, not 0"},
    {"camera position of two numbers",
     [](auto& f) {
         // A position takes exactly three numbers; a pair is not completed with a zero.
         f["levels.json"]["levels"][0]["camera"]["pos"] = {1, 2};
     },
     "levels.json", "levels[0].camera.pos: must be three numbers [x, y, z]"},
    {"level without controller", [](auto& f) { f["levels.json"]["levels"][4]["controller"] = ""; }, "levels.json",
     "levels[4].controller: must be a text that is not empty"},
    {"controller the game does not have",
     [](auto& f) { f["levels.json"]["levels"][4]["controller"] = "FancyController"; }, "levels.json",
     "levels[4].controller: 'FancyController' is not a level controller of the game; use one of "
     "DefaultLevelController, BonusLevelController"},
    {"tray entry that is a number", [](auto& f) { f["levels.json"]["levels"][4]["rooms"][0] = 3; }, "levels.json",
     "levels[4].rooms[0]: must be a text that is not empty"},
    {"empty tray", [](auto& f) { f["levels.json"]["levels"][5]["rooms"] = {nullptr}; }, "levels.json",
     "levels[5].rooms: the tray has no rooms"},
    {"two levels with one id", [](auto& f) { f["levels.json"]["levels"][4]["id"] = "level-1"; }, "levels.json",
     "levels[4].id: 'level-1' is already the id of levels[1]"},
    {"too few levels", [](auto& f) { f["levels.json"]["levels"].erase(7); }, "levels.json",
     "levels: has 7 records; it needs at least 8 because play loops back to index 7"},
    {"unknown door hints", [](auto& f) { f["levels.json"]["levels"][2]["doorHints"] = "colours"; }, "levels.json",
     "levels[2].doorHints: must be ids or doors, not 'colours'"},
    {"door hints that are not a text", [](auto& f) { f["levels.json"]["levels"][2]["doorHints"] = true; },
     "levels.json", "levels[2].doorHints: must be a text that is not empty"},
    {"no finished house intended", [](auto& f) { f["levels.json"]["levels"][2]["finishedHouses"] = 0; }, "levels.json",
     "levels[2].finishedHouses: must be from 1 to 1000000, not 0"},
    {"misspelt level field", [](auto& f) { f["levels.json"]["levels"][6]["second"] = 30; }, "levels.json",
     "levels[6].second: unknown field"},
    {"door ids nobody else has", [](auto& f) { f["rooms/bedroom.json"]["doors"][0]["id"] = 9; }, "levels.json",
     "levels[0].rooms[0]: no other room of this level has any of room 'bedroom''s door ids (9), so it can never stand "
     "in "
     "its correct place"},
    {"tray room without doors", [](auto& f) { f["rooms/bedroom.json"]["doors"] = json::array(); }, "levels.json",
     "levels[0].rooms[0]: room 'bedroom' has no doors, so it can never stand in its correct place"},
    {"board too small for the tray",
     [](auto& f) {
         // Two bedrooms of 4 cells need 8, while the 3 x 2 board has 6 cells, 2 of them under the
         // hall. One bedroom alone would fit, so it is the sum over the tray that has to be
         // compared. Every level is changed, but the expected message is the one for level 0.
         for (auto& level : f["levels.json"]["levels"]) level["rooms"] = {"bedroom", "bedroom"};
     },
     "levels.json", "levels[0]: the tray rooms need 8 cells but house 'cottage' has only 4 free"},
    {"tray room wider than the board",
     [](auto& f) {
         // The room keeps its 4 cells but now lies in one row, so the number of cells is not what
         // rules it out. It measures 4 x 1, or 1 x 4 after a quarter turn, and neither goes into 3
         // x 2.
         f["rooms/bedroom.json"]["cells"] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}};
     },
     "levels.json", "levels[0].rooms[0]: room 'bedroom' is 4 x 1 cells and fits house 'cottage' (3 x 2) in no turn"},
    {"door off the footprint",
     [](auto& f) {
         // A door's cell is looked up in the room's own cell list, in the room's coordinates,
         // whatever board the room may later stand on.
         f["rooms/bedroom.json"]["doors"][0]["cell"] = {5, 5};
     },
     "rooms/bedroom.json", "doors[0].cell: (5, 5) is not a cell of this room"},
    {"door between two cells of the room", [](auto& f) { f["rooms/bedroom.json"]["doors"][0]["side"] = "east"; },
     "rooms/bedroom.json",
     "doors[0].side: the east side of (0, 0) faces another cell of this room, so the door leads nowhere"},
    {"two doors on one side",
     [](auto& f) {
         // Braces holding only pairs that start with a text become a JSON object, so this appends
         // a whole door record; the inner {0, 0} stays an array. Its cell and side repeat those of
         // doors[0], and the message blames the later door and points back to the earlier one.
         f["rooms/bedroom.json"]["doors"].push_back({{"cell", {0, 0}}, {"side", "west"}, {"id", 2}});
     },
     "rooms/bedroom.json", "doors[1]: the west side of (0, 0) already has a door (doors[0])"},
    {"unknown side", [](auto& f) { f["rooms/bedroom.json"]["doors"][0]["side"] = "up"; }, "rooms/bedroom.json",
     "doors[0].side: must be north, east, south or west, not 'up'"},
    {"negative door id", [](auto& f) { f["rooms/bedroom.json"]["doors"][0]["id"] = -2; }, "rooms/bedroom.json",
     "doors[0].id: must be from 0 to 1000000, not -2"},
    {"cell listed twice",
     [](auto& f) {
         // Overwrites the third cell with a copy of the second. The later entry is the one
         // reported, and the message gives the index where the cell was first listed.
         f["rooms/bedroom.json"]["cells"][2] = {1, 0};
     },
     "rooms/bedroom.json", "cells[2]: cell (1, 0) is already listed as cells[1]"},
    {"cells in two pieces",
     [](auto& f) {
         // Cell (1, 2) would need (1, 1), (0, 2), (2, 2) or (1, 3) in the list to be joined to the
         // room. It shares a column with (1, 0), but the gap at (1, 1) separates them.
         f["rooms/bedroom.json"]["cells"] = {{0, 0}, {1, 0}, {1, 2}};
     },
     "rooms/bedroom.json", "cells[2]: cell (1, 2) does not touch the rest of the room edge to edge"},
    {"room without cells", [](auto& f) { f["rooms/bedroom.json"]["cells"] = json::array(); }, "rooms/bedroom.json",
     "cells: a room needs at least one cell"},
    {"cell of three numbers",
     [](auto& f) {
         // A cell is exactly two whole numbers. The extra one makes the entry invalid instead of
         // being ignored, even though it is 0.
         f["rooms/bedroom.json"]["cells"][1] = {1, 0, 0};
     },
     "rooms/bedroom.json", "cells[1]: must be a cell [x, y]"},
    {"bad colour", [](auto& f) { f["rooms/bedroom.json"]["colour"] = "blue"; }, "rooms/bedroom.json",
     "colour: must be a colour \"#rrggbb\" or \"#rrggbbaa\""},
    {"misspelt room field", [](auto& f) { f["rooms/bedroom.json"]["colur"] = "#ffffff"; }, "rooms/bedroom.json",
     "colur: unknown field"},
    {"furniture on a cell the room lacks",
     [](auto& f) {
         // Furniture follows the same rule as doors: its cell has to be one of the room's own.
         f["rooms/bedroom.json"]["furniture"][0]["cell"] = {4, 0};
     },
     "rooms/bedroom.json", "furniture[0].cell: (4, 0) is not a cell of this room"},
    {"furniture of an unknown kind", [](auto& f) { f["rooms/bedroom.json"]["furniture"][1]["kind"] = "sphere"; },
     "rooms/bedroom.json", "furniture[1].kind: must be box or cylinder, not 'sphere'"},
    {"furniture without size",
     [](auto& f) {
         // Two good extents do not make up for the flat one in the middle. The message names the
         // size field as a whole, not the axis.
         f["rooms/bedroom.json"]["furniture"][1]["size"] = {0.1, 0, 0.1};
     },
     "rooms/bedroom.json", "furniture[1].size: every extent must be greater than 0"},
    {"pre-placed room over a hole",
     [](auto& f) {
         // The first row is the far one, so its '.' at character 0 makes (0, 1) a hole. The hall
         // at (0, 0) covers (0, 0) and (0, 1) and so stands half over it.
         f["houses/cottage.json"]["plan"] = {".##", "###"};
     },
     "houses/cottage.json", "rooms[0]: room 'hall' at (0, 0) turned 0 covers (0, 1), which is a hole"},
    {"pre-placed room off the board",
     [](auto& f) {
         // Moving the hall up by one takes its cells from (0, 0) and (0, 1) to (0, 1) and (0, 2).
         // The board is 2 high, so y = 2 is already outside.
         f["houses/cottage.json"]["rooms"][0]["at"] = {0, 1};
     },
     "houses/cottage.json", "rooms[0]: room 'hall' at (0, 1) turned 0 covers (0, 2), which is off the board"},
    {"pre-placed rooms overlapping",
     [](auto& f) {
         // The bedroom's reference cell lands on (0, 0), which the hall in rooms[0] covers
         // already. As with doubled doors, the later entry is reported and the earlier one is
         // named in the reason.
         f["houses/cottage.json"]["rooms"].push_back({{"room", "bedroom"}, {"at", {0, 0}}});
     },
     "houses/cottage.json", "rooms[1]: room 'bedroom' overlaps rooms[0] ('hall') on cell (0, 0)"},
    {"pre-placed room that does not exist", [](auto& f) { f["houses/cottage.json"]["rooms"][0]["room"] = "foyer"; },
     "houses/cottage.json", "rooms[0].room: room 'foyer' does not exist"},
    {"pre-placed room turned five times", [](auto& f) { f["houses/cottage.json"]["rooms"][0]["turns"] = 5; },
     "houses/cottage.json", "rooms[0].turns: must be from 0 to 3, not 5"},
    {"no hall", [](auto& f) { f["houses/cottage.json"]["rooms"][0]["connected"] = false; }, "houses/cottage.json",
     "rooms: no room is connected to start with; the hall needs \"connected\": true"},
    {"plan row of the wrong width", [](auto& f) { f["houses/cottage.json"]["plan"][1] = "####"; },
     "houses/cottage.json", "plan[1]: must be a text of 3 characters (the width)"},
    {"plan with the wrong number of rows", [](auto& f) { f["houses/cottage.json"]["plan"] = {"###"}; },
     "houses/cottage.json", "plan: must have 2 rows (the height), not 1"},
    {"plan with a strange character", [](auto& f) { f["houses/cottage.json"]["plan"][0] = "#x#"; },
     "houses/cottage.json", "plan[0]: character 1 is 'x'; use '#' for a cell and '.' for a hole"},
    {"board wider than 16", [](auto& f) { f["houses/cottage.json"]["width"] = 17; }, "houses/cottage.json",
     "width: must be from 1 to 16, not 17"},
    {"house without closing camera", [](auto& f) { f["houses/cottage.json"].erase("closingCamera"); },
     "houses/cottage.json", "closingCamera: required field is missing"},
    {"house without roof colour", [](auto& f) { f["houses/cottage.json"]["roof"].erase("colour"); },
     "houses/cottage.json", "roof.colour: required field is missing"},
    {"tree of one number", [](auto& f) { f["houses/cottage.json"]["trees"][0] = {1}; }, "houses/cottage.json",
     "trees[0]: must be a pair of numbers [x, z]"},
    {"environment without ground", [](auto& f) { f["houses/cottage.json"]["environment"].erase("ground"); },
     "houses/cottage.json", "environment.ground: required field is missing"},
    {"level list that is not an object", [](auto& f) { f["levels.json"] = json::array(); }, "levels.json",
     "must be an object { ... }"},
};

// Runs the table above, one folder per case. The checks are EXPECTs, so a case that fails does not
// keep the later ones from running.
TEST(ContentLoader, EveryMistakeNamesFileFieldAndReason) {
    for (const BrokenCase& c : BROKEN) {
        // Taken anew in every round, or the mistakes of earlier cases would pile up in the files.
        auto files = content_testing::ValidFiles();
        c.breakIt(files);
        ContentFolder folder(files);
        house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
        EXPECT_FALSE(result.Ok()) << c.what;
        // Content is all or nothing: a single problem leaves it empty, so a caller cannot go on
        // with a half-loaded set.
        EXPECT_FALSE(result.content) << c.what << ": a broken folder yields no content at all";
        std::string expected = folder.File(c.file) + ": " + c.message;
        // Compares the full text but accepts further problems next to it, because one change can
        // break several records, as the case that alters every level's tray does.
        bool found = std::any_of(result.problems.begin(), result.problems.end(),
                                 [&](const house::ContentProblem& p) { return p.ToString() == expected; });
        EXPECT_TRUE(found) << c.what << "\n expected: " << expected << "\n got:" << Listing(result.problems);
    }
}

// Mistakes only text can make: numbers beyond what a double holds, keys written twice. The case
// puts a marker into the valid file, and the file's text has the marker replaced.
struct TextCase {
    // Names the case in failure messages only.
    const char* what;
    std::function<void(ContentFolder::Files&)> mark;
    const char* file;
    // The quotes belong to the marker. Replacing "@" together with its quotes by 1e400 leaves a
    // bare number in the file; leaving them out would turn it into a text.
    const char* marker;  // as dumped, e.g. "\"@\"" or "\"@\": 0"
    const char* text;    // what stands there instead
    // As in BrokenCase, the part after the file's path.
    const char* message;
};

// The largest double is about 1.8e308, so 2e308 is already too big; a minus sign or a capital E
// makes no difference. The id case shows that the range is reported even where a text is wanted,
// ahead of the wrong type. A JSON object in memory holds a key once, so the doubled keys have to
// be written as text. In the last case the brackets are not closed at all, yet the depth has to be
// reported with its path, so the limit must take effect while the file is still being read.
const TextCase TEXT_CASES[] = {
    {"seconds beyond double range", [](auto& f) { f["levels.json"]["levels"][3]["seconds"] = "@"; }, "levels.json",
     "\"@\"", "1e400", "levels[3].seconds: is a number beyond the range of a double"},
    {"camera size beyond double range", [](auto& f) { f["levels.json"]["levels"][2]["camera"]["orthoSize"] = "@"; },
     "levels.json", "\"@\"", "-1e400", "levels[2].camera.orthoSize: is a number beyond the range of a double"},
    {"an id beyond double range", [](auto& f) { f["levels.json"]["levels"][5]["id"] = "@"; }, "levels.json", "\"@\"",
     "1E999", "levels[5].id: is a number beyond the range of a double"},
    {"a cell beyond double range", [](auto& f) { f["rooms/bedroom.json"]["cells"][0][1] = "@"; }, "rooms/bedroom.json",
     "\"@\"", "2e308", "cells[0][1]: is a number beyond the range of a double"},
    {"a door id beyond double range", [](auto& f) { f["rooms/hall.json"]["doors"][0]["id"] = "@"; }, "rooms/hall.json",
     "\"@\"", "9e9999", "doors[0].id: is a number beyond the range of a double"},
    {"a level key twice", [](auto& f) { f["levels.json"]["levels"][4]["@"] = 0; }, "levels.json", "\"@\": 0",
     "\"house\": \"cottage\"", "levels[4].house: the key 'house' appears more than once"},
    {"a room key twice", [](auto& f) { f["rooms/bedroom.json"]["@"] = 0; }, "rooms/bedroom.json", "\"@\": 0",
     "\"colour\": \"#000000\"", "colour: the key 'colour' appears more than once"},
    {"a house key twice", [](auto& f) { f["houses/cottage.json"]["roof"]["@"] = 0; }, "houses/cottage.json", "\"@\": 0",
     "\"height\": 9", "roof.height: the key 'height' appears more than once"},
    {"nesting without end", [](auto& f) { f["houses/cottage.json"]["trees"] = "@"; }, "houses/cottage.json", "\"@\"",
     "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
     "trees[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]"
     "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nests deeper than 64 levels"},
};

// Builds every case in two steps: the folder is made from files that still hold the marker, then
// the one file concerned is written again with its final text.
TEST(ContentLoader, NumbersOutOfRangeAndRepeatedKeysNameFileFieldAndReason) {
    for (const TextCase& c : TEXT_CASES) {
        auto files = content_testing::ValidFiles();
        c.mark(files);
        ContentFolder folder(files);
        // Indented output puts a space after the colon of a key. The marker "@": 0 relies on that
        // and would not be found in compact output.
        std::string text = files[c.file].dump(2);
        const size_t at = text.find(c.marker);
        // Without the marker, replace() below would throw on the position npos. Stopping here
        // names the case whose marker does not match the dumped text.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, std::string(c.marker).size(), c.text);
        // Has to come after the folder is built and before it is loaded; otherwise the loader
        // would read the marker itself.
        folder.WriteText(c.file, text);

        house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
        EXPECT_FALSE(result.Ok()) << c.what;
        const std::string expected = folder.File(c.file) + ": " + c.message;
        bool found = std::any_of(result.problems.begin(), result.problems.end(),
                                 [&](const house::ContentProblem& p) { return p.ToString() == expected; });
        EXPECT_TRUE(found) << c.what << "\n expected: " << expected << "\n got:" << Listing(result.problems);
    }
}

// A path that exists but is a directory gets a reason of its own, different from the "does not
// exist" of a missing file.
TEST(ContentLoader, AFolderInAFilesPlaceIsNamedAsOne) {
    auto files = content_testing::ValidFiles();
    // Leaves the name free. With a regular file of that name in place, the directory could not be
    // created.
    files.erase("levels.json");
    ContentFolder folder(files);
    std::filesystem::create_directories(folder.Path() / "levels.json");
    house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
    ASSERT_FALSE(result.Ok());
    // The rooms and houses are still valid, so the missing level list must not lead to any
    // follow-up problem.
    ASSERT_EQ(result.problems.size(), 1u) << Listing(result.problems);
    EXPECT_EQ(result.problems[0].ToString(), folder.File("levels.json") + ": is a folder, not a file");
}

// Covers files that cannot be read as JSON at all, then a folder whose rooms directory is missing.
TEST(ContentLoader, ReportsFilesThatAreMissingOrNotJson) {
    auto files = content_testing::ValidFiles();
    files.erase("levels.json");
    ContentFolder folder(files);
    // The text breaks off after a comma with the outer brace still open, so the parser runs into
    // the end of the input.
    folder.WriteText("rooms/bedroom.json", "{ \"cells\": [[0, 0]], ");
    house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
    ASSERT_FALSE(result.Ok());
    // Exactly two, in the order of reading: the room files come before levels.json.
    ASSERT_EQ(result.problems.size(), 2u) << Listing(result.problems);
    EXPECT_EQ(result.problems[0].file, folder.File("rooms/bedroom.json"));
    // The file as a whole is at fault, so there is no field to name, and the printed problem goes
    // straight from the path to the reason.
    EXPECT_EQ(result.problems[0].field, "");
    // rfind(text, 0) == 0 asks whether the reason starts with the text. What follows is worded by
    // the JSON parser, so it is not pinned down here.
    EXPECT_EQ(result.problems[0].reason.rfind("is not valid JSON: parse error at line 1", 0), 0u)
        << result.problems[0].reason;
    EXPECT_EQ(result.problems[1].ToString(), folder.File("levels.json") + ": does not exist");

    ContentFolder empty({});
    // remove_all does not mind a path that is not there, so this holds whether or not the folder
    // came with a rooms directory.
    std::filesystem::remove_all(empty.Path() / "rooms");
    result = house::ContentLoader::Load(empty.Path());
    ASSERT_FALSE(result.Ok());
    // Only the first problem is checked. It concerns the rooms directory because rooms are looked
    // at first; other missing parts may follow.
    EXPECT_EQ(result.problems[0].ToString(), (empty.Path() / "rooms").generic_string() + ": is not a folder");
}

// The cottage places the hall and the levels use the bedroom. Both rooms exist as files but fail
// to load, and the places that use them must not call them missing on top of that.
TEST(ContentLoader, ABrokenFileIsReportedOnceNotAgainWhereItIsUsed) {
    auto files = content_testing::ValidFiles();
    // Two digits match neither the six-digit nor the eight-digit form.
    files["rooms/bedroom.json"]["colour"] = "#12";
    files["rooms/hall.json"]["doors"][0]["side"] = "sideways";
    ContentFolder folder(files);
    house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
    // The exact count is the point of this test: a follow-up problem in the cottage or in a level
    // would make it larger.
    ASSERT_EQ(result.problems.size(), 2u) << Listing(result.problems);
    EXPECT_EQ(result.problems[0].ToString(),
              folder.File("rooms/bedroom.json") + ": colour: must be a colour \"#rrggbb\" or \"#rrggbbaa\"");
    EXPECT_EQ(result.problems[1].ToString(),
              folder.File("rooms/hall.json") + ": doors[0].side: must be north, east, south or west, not 'sideways'");
}

// A level whose fields cannot be read is left out of the later checks against rooms and houses,
// while the other levels still go through them.
TEST(ContentLoader, OneBrokenLevelRecordDoesNotHideTheOthersProblems) {
    auto files = content_testing::ValidFiles();
    files["levels.json"]["levels"][1]["seconds"] = "ninety";
    files["levels.json"]["levels"][1]["house"] = "mansion";  // not checked: the record is broken already
    // One name in braces still makes an array, so this is a tray with a single, unknown room.
    files["levels.json"]["levels"][6]["rooms"] = {"attic"};
    ContentFolder folder(files);
    house::ContentLoadResult result = house::ContentLoader::Load(folder.Path());
    // One problem for each of the two records: the unknown house of levels[1] is missing from the
    // list, and the unknown room of levels[6] is in it.
    ASSERT_EQ(result.problems.size(), 2u) << Listing(result.problems);
    EXPECT_EQ(result.problems[0].ToString(),
              folder.File("levels.json") + ": levels[1].seconds: must be a whole number");
    EXPECT_EQ(result.problems[1].ToString(),
              folder.File("levels.json") + ": levels[6].rooms[0]: room 'attic' does not exist");
}

// Reads a folder kept in the source tree instead of one built by the test, so any edit to those
// files has to be matched in the list below.
TEST(ContentLoader, ListsEveryProblemOfTheBrokenFixtureFolder) {
    const std::filesystem::path folder = std::filesystem::path(HOUSE_SOURCE_DIR) / "tests/game/content/fixtures/broken";
    house::ContentLoadResult result = house::ContentLoader::Load(folder);
    ASSERT_FALSE(result.Ok());
    // generic_string() writes forward slashes on every platform, the spelling the loader's
    // messages use.
    auto in = [&](const char* file) { return (folder / file).generic_string() + ": "; };
    // The order is part of the expectation. First come mistakes in single values, room files
    // before levels.json; then those that need a whole room, such as a door off its cells; then
    // placements in houses; and last the names and trays in levels. One placement can give two
    // entries: the second hall covers (0, 1), which is taken, and (0, 2), which is off the board.
    const std::vector<std::string> expected = {
        in("rooms/bathroom.json") + "doors[0].side: must be north, east, south or west, not 'up'",
        in("rooms/bathroom.json") + "colour: must be a colour \"#rrggbb\" or \"#rrggbbaa\"",
        in("levels.json") + "levels[5].seconds: must be from 0 to 86400, not -30",
        in("rooms/bedroom.json") + "doors[1].cell: (3, 0) is not a cell of this room",
        in("houses/cottage.json") + "rooms[1]: room 'hall' overlaps rooms[0] ('hall') on cell (0, 1)",
        in("houses/cottage.json") + "rooms[1]: room 'hall' at (0, 1) turned 0 covers (0, 2), which is off the board",
        in("levels.json") + "levels[2].rooms[1]: room 'kitchen2' does not exist",
        in("levels.json") + "levels[6].house: house 'mansion' does not exist",
    };
    std::vector<std::string> got;
    for (const auto& p : result.problems) got.push_back(p.ToString());
    // Compares whole lists, so a missing, extra or reordered problem fails. Comparing texts makes
    // the failure output readable.
    EXPECT_EQ(got, expected);
}

}  // namespace
