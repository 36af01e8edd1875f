// The include checker behind tools/includecheck: reads every quoted include of the source layers
// and reports each one that runs up a layer and each loop between the folders of a layer.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/includecheck/FolderGraph.h"

namespace includecheck {

// One `#include "..."` line of a source file, with both paths relative to the tree's root.
struct IncludeLine {
    std::string file;
    int line = 0;
    std::string target;  // the included file, found beside the including file or from the root
};

// What a tree's includes say: every include that names a file of the tree, and the folder graph.
struct IncludeScan {
    size_t files = 0;
    std::vector<IncludeLine> includes;
};

class IncludeCheck {
public:
    static constexpr int OK = 0;
    static constexpr int PROBLEMS = 1;

    // The layers, lowest first, and the layers each may include besides itself. backends/ stand on
    // the engine alone; the programs in apps/ and tools/ may use everything but each other.
    struct Layer {
        std::string_view name;
        std::vector<std::string_view> below;
    };
    static const std::vector<Layer>& Layers();

    // Reads every header and source below the layers' folders of root. Includes of files that are
    // not in the tree (system and library headers written with quotes) are left out.
    static IncludeScan Scan(const std::filesystem::path& root);

    // Problems as "file:line: reason" (upward includes, includes of folders outside the layers)
    // and "loop between folders: a -> b -> a" with one more line for each step naming an include
    // that makes it.
    static std::vector<std::string> Problems(const IncludeScan& scan);

    // Which folder includes which: all of them, or only those within one layer (the graph that
    // must have no loop; a loop through two layers needs an upward include, reported as such).
    static FolderGraph Folders(const IncludeScan& scan, bool withinLayers);

    // Problems to err and a one-line summary to out; with listFolders, each folder and the
    // folders it includes to out as well. Returns one of the codes above.
    static int Run(const std::filesystem::path& root, std::ostream& out, std::ostream& err, bool listFolders = false);
};

}  // namespace includecheck
