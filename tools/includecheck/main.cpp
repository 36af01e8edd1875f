// includecheck: fails on an include that runs up a layer or a loop between the folders of a layer.
//   includecheck [--folders] <source-root>
// Exit status 0 when the includes keep the layers, 1 when they do not, 64 for a wrong command line.
#include <iostream>
#include <string_view>

#include "tools/includecheck/IncludeCheck.h"

int main(int argc, char** argv) {
    constexpr int USAGE = 64;
    const char* root = nullptr;
    bool listFolders = false;
    bool understood = true;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--folders")
            listFolders = true;
        else if (!root && !arg.starts_with("-"))
            root = argv[i];
        else
            understood = false;
    }
    if (!understood || !root) {
        std::cerr << "usage: includecheck [--folders] <source-root>\n";
        return USAGE;
    }
    return includecheck::IncludeCheck::Run(root, std::cout, std::cerr, listFolders);
}
