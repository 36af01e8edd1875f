// Checks what the values of the content mean together: footprints and doors of room templates,
// the rooms standing in each house, and every level's references, tray and board. It works on
// content made in code as well as on loaded content.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/content/ContentProblem.h"
#include "game/content/GameContent.h"

namespace house {

// What the loader could not read: references to broken files are not reported again as missing,
// and broken level records are not checked further, since their own problems already are.
struct BrokenNames {
    std::set<std::string, std::less<>> houses;
    std::set<std::string, std::less<>> rooms;
    std::set<size_t> levels;  // indices into the level list
};

class ContentValidator {
public:
    // Play starts at index 1 and loops back to index 7 after the last record, so the list needs
    // records up to index 7 at least.
    static constexpr int MIN_LEVEL_COUNT = 8;

    static std::vector<ContentProblem> Validate(const GameContent& content, const BrokenNames& broken = {});

    static void ValidateRoom(const RoomTemplate& room, std::vector<ContentProblem>& problems);
    static void ValidateHouse(const HouseLayout& house, const GameContent& content, const BrokenNames& broken,
                              std::vector<ContentProblem>& problems);
    static void ValidateLevels(const GameContent& content, const BrokenNames& broken,
                               std::vector<ContentProblem>& problems);
};

}  // namespace house
