// Reading the includes of a source tree and judging them against the layers and the folder graph.
#include "tools/includecheck/IncludeCheck.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

namespace includecheck {
namespace fs = std::filesystem;

namespace {

// The match is exact and case-sensitive, so "a.cpp" counts and "a.CPP" or "a.c" does not.
bool IsSource(const fs::path& path) {
    static const std::set<std::string> extensions{".h", ".hpp", ".cpp", ".cc", ".inl"};
    return extensions.contains(path.extension().string());
}

// With no slash, find gives npos and the whole path comes back: "game/content/LevelCheck.h" gives
// "game", but "config.h" in the root gives "config.h", which FindLayer does not know.
std::string LayerOf(const std::string& path) { return path.substr(0, path.find('/')); }

// A file directly in the root gives an empty folder.
std::string FolderOf(const std::string& path) { return fs::path(path).parent_path().generic_string(); }

// The line with its comments taken out; inComment carries a block comment over to the next line.
// String and character literals are copied whole so that a "/*" inside one opens no comment.
std::string CodeOf(const std::string& line, bool& inComment) {
    std::string code;
    for (size_t i = 0; i < line.size(); ++i) {
        if (inComment) {
            size_t end = line.find("*/", i);
            if (end == std::string::npos) return code;
            inComment = false;
            i = end + 1;
        } else if (line.compare(i, 2, "//") == 0) {
            return code;
        } else if (line.compare(i, 2, "/*") == 0) {
            inComment = true;
            ++i;
        } else if (line[i] == '"' || line[i] == '\'') {
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal.
            size_t end = i + 1;
            while (end < line.size() && line[end] != line[i]) end += line[end] == '\\' ? 2u : 1u;
            // An unclosed literal, or a backslash at the end of the line, runs past the end. For
            // the three characters "ab with no closing quote, end stops at 3 and is pulled back to
            // 2, so the rest of the line is copied.
            end = std::min(end, line.size() - 1);
            code.append(line, i, end - i + 1);
            i = end;
        } else {
            code += line[i];
        }
    }
    return code;
}

// The path of a quoted include directive, if the code is one.
std::optional<std::string> QuotedInclude(std::string_view code) {
    // The view is eaten from the front, so spaces are allowed before the #, after it and before
    // the quote.
    auto skipSpace = [&] {
        while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.remove_prefix(1);
    };
    skipSpace();
    if (!code.starts_with('#')) return std::nullopt;
    code.remove_prefix(1);
    skipSpace();
    if (!code.starts_with("include")) return std::nullopt;
    code.remove_prefix(7);
    skipSpace();
    if (!code.starts_with('"')) return std::nullopt;
    size_t end = code.find('"', 1);
    if (end == std::string_view::npos) return std::nullopt;
    // With "a/b.h" left, quotes included, end is 6 and the five characters from index 1 are the
    // path.
    return std::string(code.substr(1, end - 1));
}

// Where the compiler finds a quoted include: beside the including file first, then from the root
// (the one include folder of the project's libraries). Files outside the tree are not ours.
std::optional<std::string> Resolve(const fs::path& root, const std::string& file, const std::string& target,
                                   const std::set<std::string>& sources) {
    for (const fs::path& candidate : {fs::path(FolderOf(file)) / target, fs::path(target)}) {
        std::string relative = candidate.lexically_normal().generic_string();
        // Normalising first lets "engine/../game/A.h" count as game/A.h, while a path that still
        // climbs out of the root begins with ".." and is dropped.
        if (candidate.is_absolute() || relative.starts_with("..")) continue;
        // The disk is asked only when the set has no match. It finds files that Scan did not
        // collect, such as those with another extension or outside the layer folders, which
        // Problems can then report.
        if (sources.contains(relative) || fs::is_regular_file(root / relative)) return relative;
    }
    return std::nullopt;
}

// The pointer refers into the static list of Layers(), so it stays valid; an unknown name gives
// null.
const IncludeCheck::Layer* FindLayer(const std::string& name) {
    for (const IncludeCheck::Layer& layer : IncludeCheck::Layers())
        if (layer.name == name) return &layer;
    return nullptr;
}

std::string MayInclude(const IncludeCheck::Layer& layer) {
    std::string text = std::string(layer.name) + "/ may include only ";
    for (std::string_view below : layer.below) text += std::string(below) + "/, ";
    // The last ", " becomes " and ", so game reads "game/ may include only engine/, framework/ and
    // game/". With nothing below there is no separator to replace.
    if (!layer.below.empty()) text.replace(text.size() - 2, 2, " and ");
    return text + std::string(layer.name) + "/";
}

}  // namespace

const std::vector<IncludeCheck::Layer>& IncludeCheck::Layers() {
    // Scan walks only these folders, so a new top-level folder has to be listed here before its
    // files are read; until then includes of it are reported as outside the layers.
    static const std::vector<Layer> layers{
        {"engine", {}},
        {"framework", {"engine"}},
        {"game", {"engine", "framework"}},
        {"backends", {"engine"}},
        {"apps", {"engine", "framework", "game", "backends"}},
        {"tools", {"engine", "framework", "game", "backends"}},
    };
    return layers;
}

IncludeScan IncludeCheck::Scan(const fs::path& root) {
    // The set is sorted, so files are read and problems listed in the same order whatever order
    // the directory walk gives.
    std::set<std::string> sources;
    for (const Layer& layer : Layers()) {
        // Iterating over a missing folder would throw, so a tree may lack some layers.
        if (!fs::is_directory(root / layer.name)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / layer.name))
            if (entry.is_regular_file() && IsSource(entry.path()))
                sources.insert(entry.path().lexically_relative(root).generic_string());
    }

    IncludeScan scan;
    scan.files = sources.size();
    for (const std::string& file : sources) {
        std::ifstream in(root / file);
        std::string line;
        // Starts afresh for each file but lives across its lines, so CodeOf must see every line in
        // order, even those without an include.
        bool inComment = false;
        for (int number = 1; std::getline(in, line); ++number) {
            std::optional<std::string> target = QuotedInclude(CodeOf(line, inComment));
            if (!target) continue;
            if (std::optional<std::string> found = Resolve(root, file, *target, sources))
                scan.includes.push_back({file, number, *found});
        }
    }
    return scan;
}

FolderGraph IncludeCheck::Folders(const IncludeScan& scan, bool withinLayers) {
    FolderGraph graph;
    for (const IncludeLine& include : scan.includes)
        if (!withinLayers || LayerOf(include.file) == LayerOf(include.target))
            graph.AddEdge(FolderOf(include.file), FolderOf(include.target));
    return graph;
}

std::vector<std::string> IncludeCheck::Problems(const IncludeScan& scan) {
    std::vector<std::string> problems;
    // emplace keeps the first include for each pair of folders. The pointers refer into
    // scan.includes, which must stay unchanged while they are used.
    std::map<std::pair<std::string, std::string>, const IncludeLine*> firstStep;
    for (const IncludeLine& include : scan.includes) {
        firstStep.emplace(std::pair{FolderOf(include.file), FolderOf(include.target)}, &include);
        std::string from = LayerOf(include.file);
        std::string to = LayerOf(include.target);
        if (from == to) continue;
        // Scan takes files only from the layers' folders, so the lookup succeeds; a scan built by
        // other means must keep to that.
        const Layer& layer = *FindLayer(from);
        std::string where = include.file + ":" + std::to_string(include.line) + ": ";
        if (!FindLayer(to))
            problems.push_back(where + "include of \"" + include.target + "\", which is outside the source layers");
        else if (std::find(layer.below.begin(), layer.below.end(), to) == layer.below.end())
            problems.push_back(where + "upward include of \"" + include.target + "\": " + MayInclude(layer));
    }

    for (const std::vector<std::string>& loop : Folders(scan, true).Loops()) {
        std::string text = "loop between folders: " + loop.front();
        for (size_t i = 1; i < loop.size(); ++i) text += " -> " + loop[i];
        // A loop names its first folder again at the end, so a, b, a has two steps. Each step is
        // an edge made from an include recorded above, which is why at() finds it.
        for (size_t i = 0; i + 1 < loop.size(); ++i) {
            const IncludeLine& step = *firstStep.at({loop[i], loop[i + 1]});
            text += "\n  " + step.file + ":" + std::to_string(step.line) + ": includes \"" + step.target + "\"";
        }
        problems.push_back(std::move(text));
    }
    return problems;
}

int IncludeCheck::Run(const fs::path& root, std::ostream& out, std::ostream& err, bool listFolders) {
    IncludeScan scan = Scan(root);
    // Without this an empty or mistyped root would have no problems and pass.
    if (scan.files == 0) {
        err << "includecheck: no sources below the layer folders of " << root.string() << "\n";
        return PROBLEMS;
    }
    // The listing comes before the verdict, so it is printed even when the check fails, and it
    // includes edges between layers.
    if (listFolders) {
        FolderGraph folders = Folders(scan, false);
        for (const auto& [folder, targets] : folders.Edges()) {
            out << folder << ":";
            for (const std::string& target : targets) out << " " << target;
            out << "\n";
        }
    }
    std::vector<std::string> problems = Problems(scan);
    for (const std::string& problem : problems) err << problem << "\n";
    // A loop counts as one problem however many lines its text takes.
    if (!problems.empty()) {
        err << "includecheck: " << problems.size() << " problem(s) in " << scan.files << " files\n";
        return PROBLEMS;
    }
    out << "includecheck: " << scan.files << " files, " << scan.includes.size()
        << " includes: no upward include, no loop between folders\n";
    return OK;
}

}  // namespace includecheck
