// Turns the JSON of one content file into its record, checking field names and types; what the
// values mean together (footprints, doors, references) is the validator's business. Each parser
// returns nothing when it recorded a problem, so a broken file never yields a half-read record.
// The level list is read record by record: the records that read cleanly can still be checked
// against the houses and rooms while a neighbour has a mistake.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "game/content/HouseLayout.h"
#include "game/content/JsonReader.h"
#include "game/content/LevelRecord.h"
#include "game/content/RoomTemplate.h"

namespace house {

class ContentParser {
public:
    static std::optional<RoomTemplate> ParseRoom(const nlohmann::json& json, std::string name, JsonReader& reader);
    static std::optional<HouseLayout> ParseHouse(const nlohmann::json& json, std::string name, JsonReader& reader);
    struct ParsedLevels {
        std::vector<LevelRecord> levels;  // every record, broken ones with defaults where they were wrong
        std::vector<size_t> broken;       // indices of records with a problem
        bool listRead = false;            // the file held a list of records at all
    };
    static ParsedLevels ParseLevels(const nlohmann::json& json, JsonReader& reader);
};

}  // namespace house
