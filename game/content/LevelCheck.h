// The level checker behind tools/levelcheck: loads a content folder, reports every problem,
// solves and measures every level, and judges the level list by its design rules: one finished
// house per level (unless the level says how many it means), no two door ids of a level that
// look alike where its mats show ids, and the difficulty ramp (LevelRamp).
#pragma once

#include <filesystem>
#include <iosfwd>

namespace house {

struct LevelCheckOptions {
    bool table = false;  // one line of measures per level instead of the solutions
    bool ramp = true;    // judge the list's difficulty ramp (content under construction may skip it)
};

class LevelCheck {
public:
    static constexpr int OK = 0;
    static constexpr int CONTENT_PROBLEMS = 1;  // a file is broken; nothing was solved
    static constexpr int UNSOLVABLE = 2;        // the content loads but a level cannot be completed
    static constexpr int DESIGN_PROBLEMS = 3;   // every level can be completed, but a design rule is broken

    // Solutions or the table go to out, problems to err. Returns one of the codes above.
    static int Run(const std::filesystem::path& folder, std::ostream& out, std::ostream& err,
                   const LevelCheckOptions& options = {});
};

}  // namespace house
