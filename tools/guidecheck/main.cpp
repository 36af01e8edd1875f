// Checks that every C++ block of a guide is code the build compiles: each block is announced by a
// line "<!-- code: FILE#REGION -->" and must equal that region of the file, the lines between
// "// guide: REGION" and "// guide: end REGION" (other marker lines left out, the common indent
// taken off). Prints each mismatch with the guide's line and exits 1; a guide without a block fails.
//
//   guidecheck docs/guide.md ROOT     # FILE paths are relative to ROOT
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsMarker(const std::string& line) { return Trim(line).rfind("// guide: ", 0) == 0; }

// The region's lines, dedented; none when the file has no such region.
std::optional<std::vector<std::string>> Region(const std::vector<std::string>& lines, const std::string& name) {
    const auto begin =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return Trim(l) == "// guide: " + name; });
    if (begin == lines.end()) return std::nullopt;
    const auto end =
        std::find_if(begin, lines.end(), [&](const std::string& l) { return Trim(l) == "// guide: end " + name; });
    if (end == lines.end()) return std::nullopt;
    std::vector<std::string> region;
    for (auto it = begin + 1; it != end; ++it)
        if (!IsMarker(*it)) region.push_back(*it);
    size_t indent = std::string::npos;
    for (const std::string& line : region)
        if (!Trim(line).empty()) indent = std::min(indent, line.find_first_not_of(' '));
    for (std::string& line : region) line = line.size() > indent ? line.substr(indent) : Trim(line);
    return region;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: guidecheck GUIDE ROOT\n");
        return 2;
    }
    const std::filesystem::path guidePath = argv[1];
    const std::filesystem::path root = argv[2];
    const auto guide = ReadLines(guidePath);
    if (!guide) {
        std::fprintf(stderr, "guidecheck: cannot read %s\n", guidePath.string().c_str());
        return 2;
    }
    int blocks = 0, problems = 0;
    std::string announced;  // "FILE#REGION" of the last announcement not yet used
    size_t announcedAt = 0;
    for (size_t i = 0; i < guide->size(); ++i) {
        const std::string line = Trim((*guide)[i]);
        if (line.rfind("<!-- code: ", 0) == 0 && line.size() > 15 && line.substr(line.size() - 4) == " -->") {
            announced = line.substr(11, line.size() - 15);
            announcedAt = i + 1;
            continue;
        }
        if (line != "```cpp") continue;
        ++blocks;
        const size_t at = i + 1;
        std::vector<std::string> block;
        for (++i; i < guide->size() && Trim((*guide)[i]) != "```"; ++i) block.push_back((*guide)[i]);
        auto fail = [&](const std::string& why) {
            std::printf("%s:%zu: %s\n", guidePath.string().c_str(), at, why.c_str());
            ++problems;
        };
        if (announced.empty() || announcedAt + 1 != at) {
            fail("a C++ block without a \"<!-- code: FILE#REGION -->\" line right above it");
            continue;
        }
        const auto hash = announced.find('#');
        const std::string file = announced.substr(0, hash);
        const std::string name = hash == std::string::npos ? "" : announced.substr(hash + 1);
        announced.clear();
        const auto source = ReadLines(root / file);
        if (!source) {
            fail("cannot read " + file);
            continue;
        }
        const auto region = Region(*source, name);
        if (!region) {
            std::string why = file;
            why += " has no region '";
            why += name;
            why += "' (\"// guide: ";
            why += name;
            why += "\" ... \"// guide: end ";
            why += name;
            why += "\")";
            fail(why);
            continue;
        }
        if (*region != block) {
            std::ostringstream why;
            why << "the block differs from " << file << "#" << name << "; the source reads:\n";
            for (const std::string& l : *region) why << "    " << l << "\n";
            fail(why.str());
        }
    }
    if (blocks == 0) {
        std::printf("%s: no C++ block to check\n", guidePath.string().c_str());
        return 1;
    }
    std::printf("guidecheck: %d block(s), %d problem(s)\n", blocks, problems);
    return problems == 0 ? 0 : 1;
}
