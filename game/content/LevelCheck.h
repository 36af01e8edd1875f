// The level checker behind tools/levelcheck: loads a content folder, reports every problem,
// solves every level and prints each solution, one line per drop.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>

namespace house {

struct LevelCheckOptions {
    bool countSolutions = false;  // also count the different finished houses of each level
    size_t countLimit = 1000;
};

class LevelCheck {
public:
    static constexpr int OK = 0;
    static constexpr int CONTENT_PROBLEMS = 1;  // a file is broken; nothing was solved
    static constexpr int UNSOLVABLE = 2;        // the content loads but a level cannot be completed

    // Solutions go to out, problems to err. Returns one of the codes above.
    static int Run(const std::filesystem::path& folder, std::ostream& out, std::ostream& err,
                   const LevelCheckOptions& options = {});
};

}  // namespace house
