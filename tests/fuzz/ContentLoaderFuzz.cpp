// Fuzz target: the content loader on a whole folder. The input is a list of files, each a line
// with its name ("levels.json", "houses/NAME.json", "rooms/NAME.json") followed by its text, the
// files separated by NUL bytes. The loader must give all content or problems that each name a file
// and a reason; it never throws.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "game/content/ContentLoader.h"

namespace {

namespace fs = std::filesystem;

bool IsContentName(std::string_view name) {
    auto plain = [](std::string_view stem) {
        if (stem.empty() || stem.size() > 40) return false;
        for (char c : stem)
            if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
        return true;
    };
    if (name == "levels.json") return true;
    for (std::string_view folder : {"houses/", "rooms/"})
        if (name.starts_with(folder) && name.ends_with(".json"))
            return plain(name.substr(folder.size(), name.size() - folder.size() - 5));
    return false;
}

const fs::path& Folder() {
    static const fs::path folder = fs::temp_directory_path() / ("house-content-fuzz-" + std::to_string(getpid()));
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    fs::remove_all(folder);
    fs::create_directories(folder / "houses");
    fs::create_directories(folder / "rooms");
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const size_t end = std::min(input.find('\0'), input.size());
        const std::string_view piece = input.substr(0, end);
        input.remove_prefix(std::min(end + 1, input.size()));
        const size_t newline = piece.find('\n');
        if (newline == std::string_view::npos || !IsContentName(piece.substr(0, newline))) continue;
        std::ofstream(folder / piece.substr(0, newline), std::ios::binary) << piece.substr(newline + 1);
    }
    const house::ContentLoadResult result = house::ContentLoader::Load(folder);
    if (result.Ok() == !result.problems.empty()) std::abort();
    for (const house::ContentProblem& problem : result.problems)
        if (problem.file.empty() || problem.reason.empty()) std::abort();
    return 0;
}
