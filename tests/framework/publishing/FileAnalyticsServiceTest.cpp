// Analytics reports as JSON lines in the data folder: their fields and order, nothing lost when
// the program crashes, a torn line after a power cut, rotation at the size limit, a failing disk.
#include "framework/publishing/FileAnalyticsService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/FileSystem.h"
#include "support/PowerLossFileSystem.h"
#include "support/WorldTest.h"

namespace {

using orvo::FileAnalyticsService;
using testing_support::PowerLossFileSystem;

// Sends reports through the service, reads them back from disk and compares them as short "kind
// level" strings, so that order and loss show in one comparison. Raw text is read only where the
// line endings themselves matter. Most tests write to the test world's data folder, while the
// power-cut test swaps in a simulated disk and takes it out again at its end. Time is simulated,
// which makes the recorded times and line sizes predictable.
std::vector<std::string> Summary(const std::vector<nlohmann::json>& reports) {
    std::vector<std::string> lines;
    lines.reserve(reports.size());
    for (const nlohmann::json& report : reports)
        lines.push_back(report.at("kind").get<std::string>() + " " + std::to_string(report.at("level").get<int>()));
    return lines;
}

std::string FileText(const std::filesystem::path& path) {
    // Binary mode keeps the line endings exactly as they were written.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using FileAnalyticsServiceTest = testing_support::WorldTest;

TEST_F(FileAnalyticsServiceTest, EveryReportIsOneJsonLineInTheDataFolder) {
    FileAnalyticsService analytics({}, "session-a");
    // Constructing the service creates no file; the first report does.
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / FileAnalyticsService::FILE_NAME)) << "nothing reported yet";
    analytics.LevelStarted(1);
    runtime().RunFor(2);
    analytics.LevelCompleted(1);
    analytics.LevelFailed(2, {{"reason", "time"}});

    // Written as reported: a crash now loses none of it.
    const std::string text = FileText(dataFolder() / FileAnalyticsService::FILE_NAME);
    // Three newlines for three reports mean that the last line is ended too.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
    const std::vector<nlohmann::json> reports = FileAnalyticsService::ReadReports(dataFolder());
    ASSERT_EQ(Summary(reports), (std::vector<std::string>{"started 1", "completed 1", "failed 2"}));
    EXPECT_EQ(reports[0].at("session"), "session-a");
    EXPECT_DOUBLE_EQ(reports[0].at("time").get<double>(), 0);
    EXPECT_NEAR(reports[1].at("time").get<double>(), 2, 1e-6);
    // A report without parameters leaves the key out instead of writing an empty object.
    EXPECT_FALSE(reports[1].contains("parameters"));
    EXPECT_EQ(reports[2].at("parameters"), (nlohmann::json{{"reason", "time"}}));
}

TEST_F(FileAnalyticsServiceTest, ALaterRunAppendsUnderItsOwnSession) {
    {
        // The first service is destroyed before the second is made, as between two runs. Neither
        // is given a session name, so each has to make its own.
        FileAnalyticsService first;
        first.LevelStarted(1);
    }
    FileAnalyticsService second;
    second.LevelStarted(2);
    const std::vector<nlohmann::json> reports = FileAnalyticsService::ReadReports(dataFolder());
    ASSERT_EQ(Summary(reports), (std::vector<std::string>{"started 1", "started 2"}));
    EXPECT_NE(reports[0].at("session"), reports[1].at("session"));
    EXPECT_EQ(reports[1].at("session"), second.SessionId());
    EXPECT_EQ(second.SessionId().size(), 16u);
}

TEST_F(FileAnalyticsServiceTest, APowerCutKeepsWhatWasFlushedAndTheTornLineIsSkipped) {
    auto device = std::make_shared<PowerLossFileSystem>();
    engine::SetFiles(device);
    // Held by pointer so that the test can choose to destroy it after the power has gone.
    auto crashed = std::make_unique<FileAnalyticsService>("/data", "crashed");
    crashed->LevelStarted(1);
    crashed->LevelCompleted(1);
    // The two reports before this call must survive the cut; the third, made after it, is the one
    // that gets torn.
    crashed->Flush();  // going to the background
    crashed->LevelStarted(2);
    device->FailPowerAfter(0, PowerLossFileSystem::Loss::DataTorn);
    device->PowerCut();
    {
        engine::LogCapture log;  // the dead run's handle is gone with the device's memory
        crashed.reset();
    }
    EXPECT_EQ(Summary(FileAnalyticsService::ReadReports("/data")),
              (std::vector<std::string>{"started 1", "completed 1"}));

    // Opens the same folder while the torn piece may still end the file. Joined to that piece, the
    // new report would be unreadable and lost as well.
    FileAnalyticsService next("/data", "next");
    next.LevelStarted(2);
    const std::vector<nlohmann::json> reports = FileAnalyticsService::ReadReports("/data");
    ASSERT_EQ(Summary(reports), (std::vector<std::string>{"started 1", "completed 1", "started 2"}));
    EXPECT_EQ(reports[2].at("session"), "next") << "the new line did not join the torn one";
    // The device was installed for the whole program, so it is removed before another test runs.
    engine::SetFiles(nullptr);
}

TEST_F(FileAnalyticsServiceTest, AtTheSizeLimitTheFileRotatesAndTheOldestGoes) {
    // The size of one line, with 1 added for its newline. It fits every report below, because no
    // time passes and each level has a single digit.
    const size_t lineSize =
        nlohmann::json{{"kind", "started"}, {"level", 1}, {"time", 0.0}, {"session", "s"}}.dump().size() + 1;
    FileAnalyticsService analytics({}, "s", lineSize * 2);
    // With room for two lines, 1 and 2 fill the file, 3 moves them to the rotated file, 4 joins 3,
    // and 5 rotates again. That replaces 1 and 2, leaving 3 and 4 in the rotated file and 5 in the
    // current one.
    for (int level = 1; level <= 5; ++level) analytics.LevelStarted(level);
    EXPECT_LE(std::filesystem::file_size(dataFolder() / FileAnalyticsService::FILE_NAME), lineSize * 2);
    EXPECT_LE(std::filesystem::file_size(dataFolder() / FileAnalyticsService::ROTATED_FILE_NAME), lineSize * 2);
    EXPECT_EQ(Summary(FileAnalyticsService::ReadReports(dataFolder())),
              (std::vector<std::string>{"started 3", "started 4", "started 5"}));
}

TEST_F(FileAnalyticsServiceTest, AFailingDiskWarnsOnceAndTheGameGoesOn) {
    // An ordinary file stands where the service expects a folder, so nothing can be written below
    // it.
    std::ofstream(dataFolder() / "not-a-folder") << "x";
    engine::LogCapture log;
    FileAnalyticsService analytics(dataFolder() / "not-a-folder");
    analytics.LevelStarted(1);
    analytics.LevelCompleted(1);
    // Two reports fail but one warning is logged. The check stops the test on failure, since the
    // next one reads the last log entry.
    ASSERT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.Entries().back().message.starts_with("Analytics: report dropped: "))
        << log.Entries().back().message;
}

}  // namespace
