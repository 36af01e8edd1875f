// Folder walking and JSON reading for the content loader.
#include "game/content/ContentLoader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/serialization/StrictJson.h"
#include "game/content/ContentParser.h"
#include "game/content/ContentValidator.h"
#include "game/content/JsonReader.h"

namespace house {

namespace fs = std::filesystem;

namespace {

// The parsed file, or nothing with the reason recorded.
std::optional<nlohmann::json> ReadJson(const fs::path& path, JsonReader& reader) {
    // Each failure leaves one problem in the reader, so an empty result needs no further message
    // from the caller.
    std::error_code error;
    if (!fs::exists(path, error)) {
        reader.Problem("", "does not exist");
        return std::nullopt;
    }
    // Some platforms let a folder be opened as a stream, so it is ruled out before the open.
    if (fs::is_directory(path, error)) {
        reader.Problem("", "is a folder, not a file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reader.Problem("", "cannot be opened");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        reader.Problem("", "cannot be read");
        return std::nullopt;
    }
    try {
        return engine::ParseStrictJson(text.str());
    } catch (const engine::StrictJsonError& e) {
        // A syntax error concerns the whole text and gets an empty field; the other kinds know the
        // path of the offending value.
        if (e.kind() == engine::StrictJsonError::Kind::Syntax)
            reader.Problem("", "is not valid JSON: " + e.reason());
        else
            reader.Problem(e.path(), e.reason());
        return std::nullopt;
    }
}

// The .json files of a folder in name order, so that messages come out in a stable order.
std::vector<fs::path> JsonFiles(const fs::path& folder, std::vector<ContentProblem>& problems) {
    std::vector<fs::path> files;
    std::error_code error;
    // A missing rooms or houses folder is a problem in its own right, unlike a missing audio.json.
    if (!fs::is_directory(folder, error)) {
        problems.push_back({folder.generic_string(), "", "is not a folder"});
        return files;
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file(error) && entry.path().extension() == ".json") files.push_back(entry.path());
    if (error) problems.push_back({folder.generic_string(), "", "cannot be read: " + error.message()});
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Every reader appends to the same result.problems, so messages follow the order of reading:
// rooms, houses, audio, levels, then the validator's cross-checks. No step stops the ones after
// it.
ContentLoadResult ContentLoader::Load(const fs::path& folder) {
    ContentLoadResult result;
    GameContent content;
    BrokenNames broken;

    for (const fs::path& path : JsonFiles(folder / "rooms", result.problems)) {
        JsonReader reader(path.generic_string(), result.problems);
        std::string name = path.stem().string();
        std::optional<RoomTemplate> room;
        // The room stays empty both when the file is unreadable and when its fields are wrong.
        // Either way its name goes into broken, which tells the validator that the file exists.
        if (auto json = ReadJson(path, reader)) room = ContentParser::ParseRoom(*json, name, reader);
        if (room)
            content.rooms.emplace(name, std::move(*room));
        else
            broken.rooms.insert(name);
    }
    for (const fs::path& path : JsonFiles(folder / "houses", result.problems)) {
        JsonReader reader(path.generic_string(), result.problems);
        std::string name = path.stem().string();
        std::optional<HouseLayout> house;
        if (auto json = ReadJson(path, reader)) house = ContentParser::ParseHouse(*json, name, reader);
        if (house)
            content.houses.emplace(name, std::move(*house));
        else
            broken.houses.insert(name);
    }

    // Sounds are optional: a folder without them makes a silent game.
    const fs::path audioPath = folder / "audio.json";
    std::error_code audioError;
    // Only absence is excused: an audio.json that exists but cannot be read as JSON records a
    // problem, and the whole load then fails.
    if (fs::exists(audioPath, audioError)) {
        JsonReader audioReader(audioPath.generic_string(), result.problems);
        if (auto json = ReadJson(audioPath, audioReader))
            if (auto audio = AudioList::Parse(*json, folder, audioReader)) content.audio = std::move(*audio);
    }

    const fs::path levelsPath = folder / "levels.json";
    // Set before validation because the validator labels level problems with it, and the filter
    // below compares against the same text.
    content.levelsSource = levelsPath.generic_string();
    JsonReader reader(content.levelsSource, result.problems);
    ContentParser::ParsedLevels levels;
    // If the file cannot be read, levels keeps its defaults: no records and listRead false.
    if (auto json = ReadJson(levelsPath, reader)) levels = ContentParser::ParseLevels(*json, reader);
    content.levels = std::move(levels.levels);
    // These are indices into content.levels. They stay right because the parser keeps broken
    // records in the list instead of dropping them.
    broken.levels.insert(levels.broken.begin(), levels.broken.end());

    // Cross-checks run even when some file was broken, so one run shows every problem; names of
    // broken files are not reported again as missing.
    std::vector<ContentProblem> meaning = ContentValidator::Validate(content, broken);
    if (!levels.listRead) {
        // Without a readable level list the list-wide checks would only repeat that.
        std::erase_if(meaning, [&](const ContentProblem& p) { return p.file == content.levelsSource; });
    }
    result.problems.insert(result.problems.end(), meaning.begin(), meaning.end());
    // The only place content is handed over, after every source of problems has been merged.
    if (result.problems.empty()) result.content = std::move(content);
    return result;
}

}  // namespace house
