// The desktop's analytics service: every report is one JSON line appended to "Analytics.jsonl" in
// the data folder, so a developer can read what a phone would send:
//
//   {"kind":"completed","level":3,"time":84.5,"session":"3f9c2a71d04be655"}
//
// `time` is seconds of application time since start-up; `session` is the same for every report of
// one run of the program. A line is written as it is reported, so a crash of the program loses
// none; the file is flushed to the device when the application goes to the background. At the
// size limit the file becomes "Analytics.1.jsonl" (replacing the one before) and a new one starts.
// A failing disk is warned about and the report dropped; the game goes on.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/FileSystem.h"
#include "framework/publishing/IAnalyticsService.h"

namespace orvo {

class FileAnalyticsService : public IAnalyticsService {
public:
    static constexpr const char* FILE_NAME = "Analytics.jsonl";
    static constexpr const char* ROTATED_FILE_NAME = "Analytics.1.jsonl";
    static constexpr size_t DEFAULT_SIZE_LIMIT = size_t{256} * 1024;

    // An empty folder means the application's data folder, as it is at the first report.
    explicit FileAnalyticsService(std::filesystem::path folder = {}, std::string sessionId = NewSessionId(),
                                  size_t sizeLimit = DEFAULT_SIZE_LIMIT);
    ~FileAnalyticsService() override;
    FileAnalyticsService(const FileAnalyticsService&) = delete;
    FileAnalyticsService& operator=(const FileAnalyticsService&) = delete;

    void LevelStarted(int levelNumber, const Parameters& parameters = {}) override;
    void LevelCompleted(int levelNumber, const Parameters& parameters = {}) override;
    void LevelFailed(int levelNumber, const Parameters& parameters = {}) override;
    void Flush() override;

    const std::string& SessionId() const { return _sessionId; }

    // Every whole report in the folder, oldest first (the rotated file, then the current one). A
    // line that is not a whole JSON object, such as the torn end a power cut leaves, is skipped.
    static std::vector<nlohmann::json> ReadReports(const std::filesystem::path& folder);
    // Sixteen hexadecimal digits, new for every call.
    static std::string NewSessionId();

private:
    void Report(const char* kind, int levelNumber, const Parameters& parameters);
    void Append(const std::string& line);
    void Open();
    void Rotate();
    void Close();
    std::filesystem::path Folder() const;

    std::filesystem::path _folder;
    std::string _sessionId;
    size_t _sizeLimit;
    std::optional<engine::FileSystem::Handle> _file;
    size_t _size = 0;
    bool _warned = false;
};

}  // namespace orvo
