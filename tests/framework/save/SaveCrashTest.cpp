// A writer killed at random points while it saves in a loop: after every kill the next run reads
// the state before the interrupted save or the one after it, never an empty or a corrupt one.
// The kill points come from a seeded generator; where a kill lands inside a save depends on the
// machine's timing, which is the point of the test.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/core/Orvo.h"
#include "framework/save/Base64.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/ProbeSystem.h"

namespace {

using orvo::Orvo;
using orvo::SaveData;
using orvo::SaveFormat;
using orvo::SaveSystem;

constexpr size_t BLOB_SIZE = size_t{32} * 1024;
constexpr int KILLS = 240;
constexpr uint32_t SEED = 20261223;

// The picture-sized value: its step number, a pattern that depends on it, and a checksum.
struct StepBlob : orvo::IDirectWritable {
    std::vector<uint8_t> bytes;
    static std::vector<uint8_t> Make(int step) {
        std::vector<uint8_t> b(BLOB_SIZE);
        std::memcpy(b.data(), &step, sizeof step);
        for (size_t i = sizeof step; i < BLOB_SIZE; ++i)
            b[i] = static_cast<uint8_t>((i * 31 + static_cast<size_t>(step)) & 0xff);
        return b;
    }
    // The step the bytes belong to, or -1 when they are not a whole blob of one step.
    static int StepOf(const std::vector<uint8_t>& b) {
        if (b.size() != BLOB_SIZE) return -1;
        int step = 0;
        std::memcpy(&step, b.data(), sizeof step);
        return b == Make(step) ? step : -1;
    }
    std::vector<uint8_t> GetByteArray() override { return bytes; }
    void SetWritable(std::span<const uint8_t> b) override { bytes.assign(b.begin(), b.end()); }
};

// Every saved value of a step is derived from the step number, so a mix of two steps shows.
void SetStep(SaveSystem& store, int step) {
    store.Set("Crash.Step", step);
    store.Set("Crash.Text", "state " + std::to_string(step) + std::string(static_cast<size_t>(step % 50) * 40, '#'));
    store.Set("Crash.History", orvo::NameList(static_cast<size_t>(step % 9), "GameWonState"));
    store.Set("Crash.Scores", orvo::ScoreRecord{step * 1.5, step * 2.0});
    auto blob = std::make_shared<StepBlob>();
    blob->bytes = StepBlob::Make(step);
    store.Set("Crash.Blob", blob);
}

// The step the map holds, or -1 when its values do not all belong to one step.
int StepOf(const SaveData& data) {
    const auto* step = data.Find("Crash.Step");
    if (!step || !std::holds_alternative<int>(*step)) return -1;
    int s = std::get<int>(*step);
    SaveData expected;
    expected.Set("Crash.Step", s);
    expected.Set("Crash.Text", "state " + std::to_string(s) + std::string(static_cast<size_t>(s % 50) * 40, '#'));
    expected.Set("Crash.History", orvo::NameList(static_cast<size_t>(s % 9), "GameWonState"));
    expected.Set("Crash.Scores", orvo::ScoreRecord{s * 1.5, s * 2.0});
    for (const auto& [key, value] : expected) {
        const auto* found = data.Find(key);
        if (!found || !(*found == value)) return -1;
    }
    return s;
}

// The child: saves step after step, reporting each finished one on the pipe, until killed.
[[noreturn]] void WriteForever(int reportFd, const std::filesystem::path& folder) {
    try {
        engine::HeadlessSettings settings;
        settings.dataFolder = folder.string();
        engine::HeadlessRuntime runtime(settings);
        auto* store = Orvo::GetSystem<SaveSystem>();
        int step = store->Get<int>("Crash.Step", -1);
        if (step < 0) _exit(3);
        int ready = -1;
        if (write(reportFd, &ready, sizeof ready) != sizeof ready) _exit(4);
        for (int i = 0; i < 100000; ++i) {
            SetStep(*store, ++step);
            store->Write();
            engine::Prefs::Save();
            if (write(reportFd, &step, sizeof step) != sizeof step) _exit(4);
        }
    } catch (...) {
        _exit(5);
    }
    _exit(0);
}

using SaveCrashTest = probe::SystemsTest;

TEST_F(SaveCrashTest, AKilledWriterLeavesTheOldOrTheNewStateNeverABrokenOne) {
    {
        auto* store = Orvo::GetSystem<SaveSystem>();
        SetStep(*store, 0);
        store->Write();
        ASSERT_TRUE(engine::Prefs::Save());
    }
    std::mt19937 random(SEED);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    // What each file held at the last check. The save file, the picture file and the backup are
    // replaced one after the other, so a kill between two of them leaves them a step apart.
    int fileStep = 0, blobStep = 0, backupStep = 0;
    int interruptedWrites = 0, killsBeforeAnySave = 0;

    for (int kill = 0; kill < KILLS; ++kill) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteForever(fds[1], dataFolder());
        }
        close(fds[1]);
        int ready = 0;
        ASSERT_EQ(read(fds[0], &ready, sizeof ready), static_cast<ssize_t>(sizeof ready)) << "the writer did not start";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself with " << WEXITSTATUS(status);

        // The last step the writer finished (all three files and the preferences), if any.
        int finished = -1, step = 0;
        while (read(fds[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step)) finished = step;
        close(fds[0]);
        if (finished < 0) ++killsBeforeAnySave;
        // A temporary file is left only where the last write of a file was cut off.
        bool cutOff = false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder()))
            cutOff = cutOff || entry.path().extension() == ".tmp";
        interruptedWrites += cutOff;
        // The writer started from the save file's step; each file holds a whole step: the last
        // finished one or the one after it, or, with none finished, what it held or the first new.
        const int firstNew = fileStep + 1;
        auto oldOrNew = [&](int held, int before) {
            return finished >= 0 ? (held == finished || held == finished + 1) : (held == before || held == firstNew);
        };

        // The next run.
        NewProcess();
        engine::LogCapture log;
        auto* store = Orvo::GetSystem<SaveSystem>();
        ASSERT_FALSE(store->IsFirstRun()) << "kill " << kill;
        ASSERT_EQ(log.Count(engine::LogType::Warning), 0) << "kill " << kill << ": " << log.Entries().front().message;
        int onDisk = StepOf(store->Data());
        ASSERT_TRUE(oldOrNew(onDisk, fileStep))
            << "kill " << kill << ": finished " << finished << ", file holds " << onDisk;

        int inBackup = StepOf(SaveData::Deserialize(
            orvo::Base64Decode(engine::Prefs::GetString(SaveSystem::SavePrefsBackupKey())), SaveFormat::JSON));
        ASSERT_TRUE(oldOrNew(inBackup, backupStep))
            << "kill " << kill << ": finished " << finished << ", backup holds " << inBackup;

        std::shared_ptr<StepBlob> blob;
        ASSERT_TRUE(store->TryGetDirectWritable("Crash.Blob", blob));
        int inBlob = StepBlob::StepOf(blob->bytes);
        ASSERT_TRUE(oldOrNew(inBlob, blobStep))
            << "kill " << kill << ": finished " << finished << ", picture file holds " << inBlob;
        fileStep = onDisk;
        blobStep = inBlob;
        backupStep = inBackup;
    }
    const int known = fileStep;
    EXPECT_GT(known, 0);  // the writers got on
    std::cout << "[ crash    ] " << KILLS << " kills, " << killsBeforeAnySave << " before a save finished, "
              << interruptedWrites << " cut a file write off, last step " << known << "\n";
}

}  // namespace
