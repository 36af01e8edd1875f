// levelcheck: proves every level of a content folder solvable and prints a solution for each.
//   levelcheck [--count] <content-folder>
// Exit status 0 when all is well, 1 when the content has problems, 2 when a level cannot be
// completed, 64 for a wrong command line.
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
        if (arg == "--count")
            options.countSolutions = true;
        else if (!folder && !arg.starts_with("-"))
            folder = argv[i];
        else
            understood = false;
    }
    if (!understood || !folder) {
        std::cerr << "usage: levelcheck [--count] <content-folder>\n";
        return USAGE;
    }
    return house::LevelCheck::Run(folder, std::cout, std::cerr, options);
}
