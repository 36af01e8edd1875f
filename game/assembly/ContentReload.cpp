// Watching the content folder and swapping its content into the running game.
#include "game/assembly/ContentReload.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "game/assembly/GameSetup.h"
#include "game/content/ContentLoader.h"

namespace house {

// Detects edits by comparing two stamps of the folder, the last one seen and a fresh one. The
// constructor takes the first stamp, so files that stay as they are cause no load at the first
// Check. On a difference Check loads the whole folder, then either keeps the problems or hands the
// new content to GameSetup.
ContentReload::ContentReload(std::filesystem::path folder, std::shared_ptr<const GameContent> content)
    : _folder(std::move(folder)), _content(std::move(content)) {
    _stamp = Stamp();
}

std::vector<std::pair<std::string, uint64_t>> ContentReload::Stamp() const {
    std::vector<std::pair<std::string, uint64_t>> stamp;
    std::error_code error;
    // The error_code forms keep an unreadable folder from throwing: the walk ends there and the
    // stamp holds what was listed so far.
    for (auto it = std::filesystem::recursive_directory_iterator(_folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError)) continue;
        const uint64_t size = it->file_size(fileError);
        const auto time = static_cast<uint64_t>(it->last_write_time(fileError).time_since_epoch().count());
        // Size and time mixed: an edit that keeps the size still moves the time, and the other way.
        stamp.emplace_back(it->path().generic_string(), size * 1000003u ^ time);
    }
    // Directory order is unspecified, so without sorting the same files could compare as changed.
    std::sort(stamp.begin(), stamp.end());
    return stamp;
}

ContentReload::Outcome ContentReload::Check() {
    std::vector<std::pair<std::string, uint64_t>> now = Stamp();
    if (now == _stamp) return Outcome::Unchanged;
    // Stored before loading, so a broken edit is loaded and reported once; later checks return
    // Unchanged until a file changes again.
    _stamp = std::move(now);
    ContentLoadResult loaded = ContentLoader::Load(_folder);
    if (!loaded.Ok()) {
        _problems = std::move(loaded.problems);
        engine::Log::Warning("The content under {} has {} problem(s); the running level stays.", _folder.string(),
                             _problems.size());
        return Outcome::Broken;
    }
    _problems.clear();
    _content = std::make_shared<const GameContent>(std::move(*loaded.content));
    GameSetup::Reload(_content);
    ++_reloads;
    engine::Log::Info("The content under {} changed; the level loads again.", _folder.string());
    return Outcome::Reloaded;
}

}  // namespace house
