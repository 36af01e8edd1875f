// Content for the content tests: records made in code, and folders of content files written from
// JSON values (a small valid set that each test breaks in one place).
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/content/GameContent.h"
#include "game/content/Geometry.h"
#include "support/WorldTest.h"

namespace content_testing {

inline house::RoomTemplate Room(std::string name, std::vector<house::CellPos> cells,
                                std::vector<house::RoomDoor> doors) {
    house::RoomTemplate room;
    room.name = std::move(name);
    room.cells = std::move(cells);
    room.doors = std::move(doors);
    return room;
}

// plan reads like the screen: the first text is the far row (y = height - 1).
inline house::HouseLayout House(std::string name, std::vector<std::string> plan, std::vector<house::HouseRoom> rooms) {
    house::HouseLayout house;
    house.name = std::move(name);
    house.height = static_cast<int>(plan.size());
    house.width = static_cast<int>(plan.front().size());
    house.cells.assign(static_cast<size_t>(house.width) * static_cast<size_t>(house.height), false);
    for (int r = 0; r < house.height; ++r)
        for (int x = 0; x < house.width; ++x)
            house.cells[house::CellIndex({x, house.height - 1 - r}, house.width)] =
                plan[static_cast<size_t>(r)][static_cast<size_t>(x)] == '#';
    house.rooms = std::move(rooms);
    return house;
}

inline house::LevelRecord Level(std::string id, std::string houseName, std::vector<std::optional<std::string>> rooms) {
    house::LevelRecord level;
    level.id = std::move(id);
    level.house = std::move(houseName);
    level.rooms = std::move(rooms);
    return level;
}

// One level (index 0) on one house, made in code.
inline house::GameContent OneLevel(house::HouseLayout houseLayout, std::vector<house::RoomTemplate> rooms,
                                   std::vector<std::optional<std::string>> tray) {
    house::GameContent content;
    std::string houseName = houseLayout.name;
    content.houses.emplace(houseName, std::move(houseLayout));
    for (auto& room : rooms) content.rooms.emplace(room.name, std::move(room));
    content.levels.push_back(Level("level", houseName, std::move(tray)));
    return content;
}

// A content folder in a fresh temporary folder, removed with the object. Files are JSON values
// keyed by their path inside the folder ("levels.json", "rooms/hall.json", ...).
class ContentFolder {
public:
    using Files = std::map<std::string, nlohmann::json>;

    explicit ContentFolder(const Files& files) : _path(testing_support::MakeTempFolder()) {
        std::filesystem::create_directories(_path / "rooms");
        std::filesystem::create_directories(_path / "houses");
        for (const auto& [name, json] : files) WriteText(name, json.dump(2));
    }
    ~ContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).generic_string(); }
    void WriteText(const std::string& name, const std::string& text) const { std::ofstream(_path / name) << text; }

private:
    std::filesystem::path _path;
};

inline nlohmann::json Camera() { return {{"orthoSize", 4.2}, {"pos", {1, 13, -8}}, {"rot", {60, 0, 0}}}; }

// A valid set: a 3 x 2 cottage whose 1 x 2 hall on the west side has an east door (id 1) on its
// lower cell, a 2 x 2 bedroom with the matching west door, and eight levels that each place it.
inline ContentFolder::Files ValidFiles() {
    using nlohmann::json;
    ContentFolder::Files files;
    files["rooms/hall.json"] = {{"cells", {{0, 0}, {0, 1}}},
                                {"doors", {{{"cell", {0, 0}}, {"side", "east"}, {"id", 1}}}},
                                {"colour", "#dcc9a6"}};
    files["rooms/bedroom.json"] = {
        {"cells", {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
        {"doors", {{{"cell", {0, 0}}, {"side", "west"}, {"id", 1}}}},
        {"colour", "#9cc3e6"},
        {"wallColour", "#ffffff80"},
        {"furniture",
         {{{"name", "bed"}, {"kind", "box"}, {"cell", {1, 1}}, {"size", {0.6, 0.2, 0.8}}, {"colour", "#f7f3e8"}},
          {{"name", "lamp"},
           {"kind", "cylinder"},
           {"cell", {0, 1}},
           {"offset", {0.2, 0, 0.2}},
           {"size", {0.1, 0.3, 0.1}},
           {"colour", "#ffe08a"}}}}};
    files["houses/cottage.json"] = {{"width", 3},
                                    {"height", 2},
                                    {"plan", {"###", "###"}},
                                    {"rooms", {{{"room", "hall"}, {"at", {0, 0}}, {"connected", true}}}},
                                    {"roof", {{"colour", "#b5533c"}, {"height", 2}}},
                                    {"trees", {{-1.5, 0.5}, {4, 2.5}}},
                                    {"closingCamera", {{"orthoSize", 5}, {"pos", {1, 10, -10}}, {"rot", {40, 0, 0}}}},
                                    {"environment", {{"ground", "#9bcf7d"}, {"sky", "#cfe9f7"}}}};
    json levels = json::array();
    for (int i = 0; i < 8; ++i)
        levels.push_back({{"id", "level-" + std::to_string(i)},
                          {"controller", "DefaultLevelController"},
                          {"seconds", i == 3 ? 90 : 0},
                          {"house", "cottage"},
                          {"rooms", {"bedroom"}},
                          {"camera", Camera()}});
    files["levels.json"] = {{"levels", levels}};
    return files;
}

}  // namespace content_testing
