// Systems for tests: every saved kind as a field, a journal of lifecycle steps, and hooks a test
// can set to act inside a step. Probe<1>, Probe<2>, ... are distinct system classes.
#pragma once

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "framework/core/BaseSystem.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveSystem.h"
#include "support/WorldTest.h"

namespace probe {

// Lifecycle steps of every probe, in order: "Probe1.SetDefaults", "Probe1.PostLoad level=7", ...
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

template <int N>
class Probe : public orvo::BaseSystem<Probe<N>> {
public:
    using Hook = std::function<void(Probe&)>;
    static inline Hook onSetDefaults, onPostLoad, onInitialize, onDeInitialize;

    static std::string Key(const char* field) { return "Orvo.Probe" + std::to_string(N) + "." + field; }

    int level = 0;
    bool enabled = false;
    double coins = 0;
    float ratio = 0;
    std::string title;
    orvo::NameList history;
    orvo::ScoreRecord scores;

    int initializeCount = 0;
    int deInitializeCount = 0;
    int postLoadCount = 0;
    int preSaveCount = 0;

    orvo::SavedFieldList SavedFields() override {
        return {orvo::SavedAs(Key("Level"), level),  orvo::SavedAs(Key("Enabled"), enabled),
                orvo::SavedAs(Key("Coins"), coins),  orvo::SavedAs(Key("Ratio"), ratio),
                orvo::SavedAs(Key("Title"), title),  orvo::SavedAs(Key("History"), history),
                orvo::SavedAs(Key("Scores"), scores)};
    }

    void SetDefaults() override {
        Note("SetDefaults");
        level = 3;
        enabled = true;
        coins = 0.5;
        ratio = 0.25f;
        title = "default";
        history = {"GameInitialState"};
        scores = {};
        if (onSetDefaults) onSetDefaults(*this);
    }
    void PostLoad() override {
        orvo::BaseSystem<Probe<N>>::PostLoad();
        ++postLoadCount;
        Note("PostLoad level=" + std::to_string(level));
        if (onPostLoad) onPostLoad(*this);
    }
    void PreSave() override {
        orvo::BaseSystem<Probe<N>>::PreSave();
        ++preSaveCount;
    }
    void Initialize() override {
        orvo::BaseSystem<Probe<N>>::Initialize();
        ++initializeCount;
        Note("Initialize level=" + std::to_string(level));
        if (onInitialize) onInitialize(*this);
    }
    void DeInitialize() override {
        orvo::BaseSystem<Probe<N>>::DeInitialize();
        ++deInitializeCount;
        Note("DeInitialize");
        if (onDeInitialize) onDeInitialize(*this);
    }

private:
    static void Note(const std::string& step) { Journal().push_back("Probe" + std::to_string(N) + "." + step); }
};

inline void ClearProbes() {
    Journal().clear();
    auto clear = [](auto* tag) {
        using P = std::remove_pointer_t<decltype(tag)>;
        P::onSetDefaults = P::onPostLoad = P::onInitialize = P::onDeInitialize = nullptr;
    };
    clear(static_cast<Probe<1>*>(nullptr));
    clear(static_cast<Probe<2>*>(nullptr));
    clear(static_cast<Probe<3>*>(nullptr));
}

// A fresh world whose probe hooks and journal are clear, with helpers to seed the data folder and
// to start over as a new process on the same folder.
class SystemsTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ClearProbes();
    }
    void TearDown() override {
        ClearProbes();
        WorldTest::TearDown();
    }

    // Writes data as the save file, as an earlier run would have left it.
    void SeedSaveFile(const orvo::SaveData& data, orvo::SaveFormat format = orvo::SaveFormat::JSON) {
        WriteSaveFile(data.Serialize(format));
    }
    void WriteSaveFile(const std::vector<uint8_t>& bytes) {
        std::ofstream out(dataFolder() / "Save.dat", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> ReadSaveFile() const {
        std::ifstream in(dataFolder() / "Save.dat", std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    // Everything in memory is gone, the data folder stays: the next run of the program.
    void NewProcess(engine::HeadlessSettings settings = {}) {
        WorldTest::NewProcess(std::move(settings));
        ClearProbes();
    }
};

}  // namespace probe
