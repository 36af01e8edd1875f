// levelcheck: proves every level of a content folder solvable, measures how hard each is and
// judges the list by its design rules.
//   levelcheck [--table] [--no-ramp] <content-folder>
// Exit status 0 when all is well, 1 when the content has problems, 2 when a level cannot be
// completed, 3 when a design rule is broken, 64 for a wrong command line.
#include <iostream>
#include <string_view>

#include "game/content/LevelCheck.h"

int main(int argc, char** argv) {
    constexpr int USAGE = 64;
    house::LevelCheckOptions options;
    const char* folder = nullptr;
    bool understood = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--table")
            options.table = true;
        else if (arg == "--no-ramp")
            options.ramp = false;
        else if (!folder && !arg.starts_with("-"))
            folder = argv[i];
        else
            understood = false;
    }
    if (!understood || !folder) {
        std::cerr << "usage: levelcheck [--table] [--no-ramp] <content-folder>\n";
        return USAGE;
    }
    return house::LevelCheck::Run(folder, std::cout, std::cerr, options);
}
