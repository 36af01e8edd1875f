// The bad-input corpus (tests/badinput): content files and save files that are broken the ways a
// careless author, a damaged disk or a player with an editor break them. Every bad content file is
// refused with a problem that names it, the place and the reason; with every bad save file the
// whole game warns and starts, ready for the first touch, and saves again when it goes to the
// background.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/save/SaveData.h"
#include "framework/startup/BootScene.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/LevelScene.h"
#include "game/content/ContentLoader.h"
#include "game/house/Main.h"
#include "support/WorldTest.h"

namespace {

namespace fs = std::filesystem;

const fs::path ROOT = fs::path(HOUSE_SOURCE_DIR);
const fs::path CORPUS = ROOT / "tests" / "badinput";
// A folder that loads: the corpus's content files each replace one of its files.
const fs::path BASE_CONTENT = ROOT / "tests" / "game" / "content" / "fixtures" / "unsolvable";

std::vector<std::string> Files(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string Listing(const std::vector<house::ContentProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += "\n  " + p.ToString();
    return text;
}

std::string TestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// "rooms__hall.json--door-id-1e400.json" replaces rooms/hall.json.
class BadContentFile : public testing::TestWithParam<std::string> {};

TEST_P(BadContentFile, IsRefusedNamingFileFieldAndReason) {
    const std::string& name = GetParam();
    std::string target = name.substr(0, name.find("--"));
    for (size_t at; (at = target.find("__")) != std::string::npos;) target.replace(at, 2, "/");

    const fs::path folder = testing_support::MakeTempFolder();
    fs::copy(BASE_CONTENT, folder, fs::copy_options::recursive);
    fs::copy_file(CORPUS / "content" / name, folder / target, fs::copy_options::overwrite_existing);

    house::ContentLoadResult result;
    ASSERT_NO_THROW(result = house::ContentLoader::Load(folder));
    fs::remove_all(folder);
    EXPECT_FALSE(result.Ok());
    const std::string file = (folder / target).generic_string();
    // A file that is no JSON at all is named with the line and column, one of the wrong shape as a
    // whole; any other with the field.
    const bool named = std::any_of(result.problems.begin(), result.problems.end(), [&](const house::ContentProblem& p) {
        const bool placed = !p.field.empty() || p.reason.starts_with("is not valid JSON: parse error at line") ||
                            p.reason.starts_with("must be an object");
        return p.file == file && placed && !p.reason.empty();
    });
    EXPECT_TRUE(named) << "no problem names " << file << " with a field and a reason:" << Listing(result.problems);
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadContentFile, testing::ValuesIn(Files(CORPUS / "content")), TestName);

// "<case>.json" is a save of the JSON format, "<case>.msgpack" one of the binary format.
class BadSaveFile : public testing_support::WorldTest, public testing::WithParamInterface<std::string> {
protected:
    static std::shared_ptr<const house::GameContent> Content() {
        static const std::shared_ptr<const house::GameContent> content = [] {
            house::ContentLoadResult loaded = house::ContentLoader::Load(ROOT / "content");
            return std::make_shared<const house::GameContent>(std::move(*loaded.content));
        }();
        return content;
    }

    // What house::GameSetup::Register does, in the save format the file is written in.
    static void BootGame(orvo::SaveFormat format) {
        const auto content = Content();
        orvo::BootSceneSettings boot;
        boot.allLevels = house::GameSetup::RegisterTemplates(content);
        boot.levelScenePath = house::LevelScene::Path;
        boot.levelSceneBuilder = [content](engine::Scene scene) { house::LevelScene::Build(scene, *content); };
        boot.appSettings.saveFormat = format;
        orvo::RegisterBootScene(std::move(boot));
        engine::SceneManager::LoadScene(house::GameSetup::StartScene);
    }
};

TEST_P(BadSaveFile, IsAWarningAndAStart) {
    const std::string& name = GetParam();
    const orvo::SaveFormat format = name.ends_with(".msgpack") ? orvo::SaveFormat::Binary : orvo::SaveFormat::JSON;
    fs::copy_file(CORPUS / "save" / name, dataFolder() / "Save.dat");
    engine::Gestures::SetSource(std::make_shared<engine::ScriptedFingerSource>());

    engine::LogCapture log;
    ASSERT_NO_THROW(BootGame(format));
    bool ready = false;
    ASSERT_NO_THROW(ready = runtime().RunUntil(
                        [] {
                            auto* game = orvo::Orvo::GetSystem<orvo::GameStateSystem>();
                            return engine::FindObjectOfType<house::Main>() &&
                                   dynamic_cast<orvo::GameReadyState*>(game->CurrentGameState()) != nullptr;
                        },
                        30));
    EXPECT_TRUE(ready) << "the first level is not ready";
    EXPECT_GE(log.Count(engine::LogType::Warning) + log.Count(engine::LogType::Error), 1) << "nothing was said";

    ASSERT_NO_THROW(engine::World::Get().SendApplicationPause(true));
    std::ifstream in(dataFolder() / "Save.dat", std::ios::binary);
    const std::vector<uint8_t> written((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NO_THROW(orvo::SaveData::Deserialize(written, format)) << "the save written on pause is not readable";
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadSaveFile, testing::ValuesIn(Files(CORPUS / "save")), TestName);

}  // namespace
