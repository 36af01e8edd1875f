// The level list the program boots with: the shipped content's levels as level records, or a
// small built-in list when there is no content folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/levels/AllLevels.h"

namespace house_app {

struct LevelSource {
    std::shared_ptr<orvo::AllLevels> levels;  // null when the content has problems
    std::string origin;                        // where they came from, for the program's report
    std::vector<std::string> problems;         // every content problem, "file: field: reason"
};

// The levels of content/levels.json in folder, converted to level records; the built-in list when
// folder holds no level list.
LevelSource LoadLevels(const std::filesystem::path& contentFolder);

// Ten ordinary levels (ids "builtin-00" ...), enough for the loop from index 7.
std::shared_ptr<orvo::AllLevels> BuiltInLevels();

}  // namespace house_app
