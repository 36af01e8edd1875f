// Everything read from the content folder, validated: the ordered level list and the houses and
// room templates it names, and the declared sounds and music. A GameContent that came from LoadContent has no dangling
// names.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/content/AudioList.h"
#include "game/content/HouseLayout.h"
#include "game/content/LevelRecord.h"
#include "game/content/RoomTemplate.h"

namespace house {

struct GameContent {
    std::string levelsSource;  // the level list's file, for messages
    std::vector<LevelRecord> levels;
    std::map<std::string, HouseLayout, std::less<>> houses;
    std::map<std::string, RoomTemplate, std::less<>> rooms;
    AudioList audio;  // empty when the folder has no "audio.json"

    const HouseLayout* FindHouse(std::string_view name) const {
        auto it = houses.find(name);
        return it == houses.end() ? nullptr : &it->second;
    }
    const RoomTemplate* FindRoom(std::string_view name) const {
        auto it = rooms.find(name);
        return it == rooms.end() ? nullptr : &it->second;
    }
};

}  // namespace house
