// Analytics reports as JSON lines in the data folder.
#include "framework/publishing/FileAnalyticsService.h"

#include <random>
#include <span>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace orvo {
namespace {

// Turns each level report into one JSON line, appends it to the current file and reads the lines
// back. A report passes from Report to Append, which opens the file on first use and rotates it
// when the next line would pass the size limit. _file and _size belong together: an empty _file
// means _size is stale until Open measures it again. Disk errors travel up as std::system_error
// and stop in Report, Flush or the destructor.
std::span<const uint8_t> BytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

void ReadLines(const std::filesystem::path& path, std::vector<nlohmann::json>& reports) {
    engine::FileSystem& files = engine::Files();
    if (!files.Exists(path)) return;
    const std::vector<uint8_t> bytes = files.ReadFile(path);
    const std::string text(bytes.begin(), bytes.end());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // With exceptions turned off, a broken or blank line parses to a discarded value, which is
        // not an object, so reading carries on with the next line.
        nlohmann::json line = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
        if (line.is_object()) reports.push_back(std::move(line));
        // When the last line has no newline, this moves start past the end of the text and the
        // loop stops.
        start = end + 1;
    }
}

}  // namespace

FileAnalyticsService::FileAnalyticsService(std::filesystem::path folder, std::string sessionId, size_t sizeLimit)
    : _folder(std::move(folder)), _sessionId(std::move(sessionId)), _sizeLimit(sizeLimit) {}

FileAnalyticsService::~FileAnalyticsService() {
    // An exception leaving a destructor would end the program, so a failed sync or close is only
    // logged.
    try {
        Close();
    } catch (const std::system_error& error) {
        engine::Log::Warning("Analytics: {}", error.what());
    }
}

void FileAnalyticsService::LevelStarted(int levelNumber, const Parameters& parameters) {
    Report("started", levelNumber, parameters);
}

void FileAnalyticsService::LevelCompleted(int levelNumber, const Parameters& parameters) {
    Report("completed", levelNumber, parameters);
}

void FileAnalyticsService::LevelFailed(int levelNumber, const Parameters& parameters) {
    Report("failed", levelNumber, parameters);
}

void FileAnalyticsService::Report(const char* kind, int levelNumber, const Parameters& parameters) {
    nlohmann::json line = {{"kind", kind},
                           {"level", levelNumber},
                           {"time", engine::Time::realtimeSinceStartup()},
                           {"session", _sessionId}};
    if (!parameters.empty()) line["parameters"] = parameters;
    try {
        Append(line.dump() + "\n");
        _warned = false;
    } catch (const std::system_error& error) {
        // One warning per run of failures, not one per report; the next report tries again.
        if (!_warned) engine::Log::Warning("Analytics: report dropped: {}", error.what());
        _warned = true;
        // Opened afresh for the next report, in case the file was the trouble.
        try {
            // Close empties _file before it touches the disk, so even when it throws here the next
            // Append goes through Open.
            Close();
        } catch (const std::system_error&) {
        }
    }
}

void FileAnalyticsService::Append(const std::string& line) {
    if (!_file) Open();
    // A line that exactly fills the file still fits: with a limit of 100 and 90 bytes used, 10
    // more stay and 11 rotate. An empty file is not rotated, so a line longer than the limit still
    // gets written.
    if (_size > 0 && _size + line.size() > _sizeLimit) Rotate();
    engine::Files().Write(*_file, BytesOf(line));
    _size += line.size();
}

void FileAnalyticsService::Open() {
    engine::FileSystem& files = engine::Files();
    const std::filesystem::path folder = Folder();
    files.CreateFolders(folder);
    const std::filesystem::path path = folder / FILE_NAME;
    const std::vector<uint8_t> existing = files.Exists(path) ? files.ReadFile(path) : std::vector<uint8_t>{};
    _file = files.OpenAppend(path);
    _size = existing.size();
    // A line torn by a power cut stays a line of its own, skipped on reading, rather than
    // swallowing the first report of this run.
    if (!existing.empty() && existing.back() != '\n') {
        // The temporary string lives until the end of this statement, long enough for the span
        // that points into it. A torn file of 50 bytes now counts as 51.
        files.Write(*_file, BytesOf("\n"));
        ++_size;
    }
}

void FileAnalyticsService::Rotate() {
    engine::FileSystem& files = engine::Files();
    const std::filesystem::path folder = Folder();
    // Closing leaves _file empty, so if the rename throws, the next report starts again from Open.
    Close();
    files.Rename(folder / FILE_NAME, folder / ROTATED_FILE_NAME);
    files.SyncFolder(folder);
    _file = files.OpenAppend(folder / FILE_NAME);
    _size = 0;
}

void FileAnalyticsService::Flush() {
    if (!_file) return;
    try {
        engine::Files().Sync(*_file);
    } catch (const std::system_error& error) {
        engine::Log::Warning("Analytics: {}", error.what());
    }
}

void FileAnalyticsService::Close() {
    if (!_file) return;
    const engine::FileSystem::Handle file = *_file;
    // Emptied before the sync, so a throw below cannot leave a handle that later calls would use
    // again.
    _file.reset();
    engine::Files().Sync(file);
    engine::Files().Close(file);
}

std::filesystem::path FileAnalyticsService::Folder() const {
    return _folder.empty() ? std::filesystem::path(engine::Application::persistentDataPath()) : _folder;
}

std::vector<nlohmann::json> FileAnalyticsService::ReadReports(const std::filesystem::path& folder) {
    std::vector<nlohmann::json> reports;
    ReadLines(folder / ROTATED_FILE_NAME, reports);
    ReadLines(folder / FILE_NAME, reports);
    return reports;
}

std::string FileAnalyticsService::NewSessionId() {
    std::random_device device;
    // The default range covers all 32-bit values; padding keeps each half at eight digits, so 255
    // becomes 000000ff.
    std::uniform_int_distribution<uint32_t> digits;
    return fmt::format("{:08x}{:08x}", digits(device), digits(device));
}

}  // namespace orvo
