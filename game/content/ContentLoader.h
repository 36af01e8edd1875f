// Reads a content folder (levels.json, houses/*.json, rooms/*.json, audio.json if there is one), parses and validates
// all of it, and hands back either the whole content or the full list of problems, never a part.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "game/content/ContentProblem.h"
#include "game/content/GameContent.h"

namespace house {

struct ContentLoadResult {
    std::optional<GameContent> content;  // set exactly when problems is empty
    std::vector<ContentProblem> problems;

    bool Ok() const { return content.has_value(); }
};

class ContentLoader {
public:
    // File names in problems are `folder / ...` as given, e.g. "content/levels.json". Names of
    // houses and rooms are their file names without ".json"; other files in those folders are
    // ignored. Nothing is logged: the caller decides what a problem means.
    static ContentLoadResult Load(const std::filesystem::path& folder);
};

}  // namespace house
