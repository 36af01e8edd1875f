// Power cuts while the store saves: the file layer under the save store and the preferences is a
// device that keeps only what was flushed. The power fails after each operation of a save in turn,
// in each way a device may lose what was not flushed, and the next start must find the state of
// before the save or the one after it, never a mix of one file torn and nothing to fall back on;
// once the save has returned, the state after it. A writer that leaves out its flushes fails the
// same check, which shows that the check can fail.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Prefs.h"
#include "framework/core/Orvo.h"
#include "framework/save/Base64.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/ProbeSystem.h"
#include "support/PowerLossFileSystem.h"

namespace {

using orvo::Orvo;
using orvo::SaveData;
using orvo::SaveSystem;
using testing_support::PowerLossFileSystem;

constexpr size_t BLOB_SIZE = 1024;
constexpr int NO_STEP = -1;

// A picture-sized value whose bytes all derive from its step.
struct StepBlob : orvo::IDirectWritable {
    std::vector<uint8_t> bytes;
    static std::vector<uint8_t> Make(int step) {
        std::vector<uint8_t> b(BLOB_SIZE);
        std::memcpy(b.data(), &step, sizeof step);
        for (size_t i = sizeof step; i < BLOB_SIZE; ++i)
            b[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(step)) & 0xff);
        return b;
    }
    static int StepOf(const std::vector<uint8_t>& b) {
        if (b.size() != BLOB_SIZE) return NO_STEP;
        int step = 0;
        std::memcpy(&step, b.data(), sizeof step);
        return b == Make(step) ? step : NO_STEP;
    }
    std::vector<uint8_t> GetByteArray() override { return bytes; }
    void SetWritable(std::span<const uint8_t> b) override { bytes.assign(b.begin(), b.end()); }
};

SaveData StepData(int step) {
    SaveData data;
    data.Set("Power.Step", step);
    data.Set("Power.Text", "state " + std::to_string(step) + std::string(static_cast<size_t>(step) * 300, '#'));
    data.Set("Power.Scores", orvo::ScoreRecord{step * 1.5, step * 2.0});
    return data;
}

// The step all values of the map belong to, or NO_STEP.
int StepOf(const SaveData& data) {
    const orvo::SaveValue* step = data.Find("Power.Step");
    if (!step || !std::holds_alternative<int>(*step)) return NO_STEP;
    const int s = std::get<int>(*step);
    for (const auto& [key, value] : StepData(s)) {
        const orvo::SaveValue* found = data.Find(key);
        if (!found || !(*found == value)) return NO_STEP;
    }
    return s;
}

// What a start finds after the power came back.
struct Recovered {
    int store = NO_STEP;       // the save store's map
    int backup = NO_STEP;      // the preferences backup of the save file
    int preference = NO_STEP;  // another preference, saved with the same flush
    int blob = NO_STEP;        // the direct-writable file
};

class SavePowerLossTest : public probe::SystemsTest {
protected:
    // The next run of the program on the device.
    void NextRun() {
        NewProcess();
        engine::SetFiles(_device);
    }

    // A save as the store makes one on going to the background, or (inBackground) as the periodic
    // save makes one, the files left to the file writer's thread, then waited for.
    static void SaveStep(int step, bool inBackground = false) {
        auto* store = Orvo::GetSystem<SaveSystem>();
        for (const auto& [key, value] : StepData(step))
            std::visit([&, k = key](const auto& v) { store->Set(k, v); }, value);
        auto blob = std::make_shared<StepBlob>();
        blob->bytes = StepBlob::Make(step);
        store->Set("PowerBlob", blob);
        engine::Prefs::SetInt("Power.Preference", step);
        if (inBackground) {
            store->WriteInBackground();
            engine::Prefs::SaveInBackground();
            SaveSystem::WaitForWrites();
            return;
        }
        store->Write();
        engine::Prefs::Save();
    }

    // A device holding step 0, cleanly written and shut down.
    void PrepareDevice(bool ignoreSyncs) {
        _device = std::make_shared<PowerLossFileSystem>();
        _device->CreateFolders(dataFolder());
        NextRun();
        SaveStep(0);
        _device->Settle();
        _device->IgnoreSyncs(ignoreSyncs);
    }

    Recovered Start() {
        NextRun();
        Recovered found;
        auto* store = Orvo::GetSystem<SaveSystem>();
        found.store = StepOf(store->Data());
        try {
            found.backup = StepOf(
                SaveData::Deserialize(orvo::Base64Decode(engine::Prefs::GetString(SaveSystem::SavePrefsBackupKey())),
                                      orvo::SaveFormat::JSON));
        } catch (const std::exception&) {
            found.backup = NO_STEP;
        }
        found.preference = engine::Prefs::GetInt("Power.Preference", NO_STEP);
        std::shared_ptr<StepBlob> blob;
        if (store->TryGetDirectWritable("PowerBlob", blob)) found.blob = StepBlob::StepOf(blob->bytes);
        return found;
    }

    // Every power cut during the save from step 0 to step 1 that leaves something other than step
    // 0 or step 1 (or, after the save returned, other than step 1), described.
    std::vector<std::string> CutsThatLoseData(bool ignoreSyncs, bool inBackground = false) {
        PrepareDevice(ignoreSyncs);
        NextRun();
        Orvo::GetSystem<SaveSystem>();
        const int before = _device->Operations();
        SaveStep(1, inBackground);
        const int operations = _device->Operations() - before;
        EXPECT_GT(operations, 10) << "the save should take many steps on the device";

        std::vector<std::string> failures;
        for (PowerLossFileSystem::Loss loss : PowerLossFileSystem::LOSSES) {
            for (int after = 0; after <= operations; ++after) {
                PrepareDevice(ignoreSyncs);
                NextRun();
                Orvo::GetSystem<SaveSystem>();
                _device->FailPowerAfter(after, loss);
                SaveStep(1, inBackground);
                _device->PowerCut();
                const Recovered found = Start();
                const bool done = after == operations;
                auto oldOrNew = [done](int step) { return step == 1 || (!done && step == 0); };
                if (!oldOrNew(found.store) || !oldOrNew(found.preference) || !oldOrNew(found.blob))
                    failures.push_back("power lost after operation " + std::to_string(after) + " of " +
                                       std::to_string(operations) + " (" + PowerLossFileSystem::Name(loss) +
                                       "): store " + std::to_string(found.store) + ", preference " +
                                       std::to_string(found.preference) + ", picture " + std::to_string(found.blob));
            }
        }
        return failures;
    }

    std::shared_ptr<PowerLossFileSystem> _device;
};

TEST_F(SavePowerLossTest, EveryPowerCutLeavesTheStateBeforeOrAfterTheSave) {
    const std::vector<std::string> failures = CutsThatLoseData(false);
    EXPECT_TRUE(failures.empty()) << failures.size() << " cuts lost data, the first: " << failures.front();
}

TEST_F(SavePowerLossTest, EveryPowerCutDuringAPeriodicSaveOffTheFrameLeavesTheStateBeforeOrAfterIt) {
    const std::vector<std::string> failures = CutsThatLoseData(false, true);
    EXPECT_TRUE(failures.empty()) << failures.size() << " cuts lost data, the first: " << failures.front();
}

TEST_F(SavePowerLossTest, AWriterWithoutItsFlushesFailsTheSameCheck) {
    const std::vector<std::string> failures = CutsThatLoseData(true);
    EXPECT_FALSE(failures.empty());
}

// Between the save file and the backup a cut may leave them a step apart, but the backup itself is
// always one whole state: it is what the store falls back on.
TEST_F(SavePowerLossTest, TheBackupIsAlwaysAWholeState) {
    PrepareDevice(false);
    NextRun();
    Orvo::GetSystem<SaveSystem>();
    const int before = _device->Operations();
    SaveStep(1);
    const int operations = _device->Operations() - before;
    for (PowerLossFileSystem::Loss loss : PowerLossFileSystem::LOSSES)
        for (int after = 0; after <= operations; ++after) {
            PrepareDevice(false);
            NextRun();
            Orvo::GetSystem<SaveSystem>();
            _device->FailPowerAfter(after, loss);
            SaveStep(1);
            _device->PowerCut();
            const int backup = Start().backup;
            EXPECT_TRUE(backup == 0 || backup == 1) << "after " << after << ", " << PowerLossFileSystem::Name(loss);
        }
}

}  // namespace
