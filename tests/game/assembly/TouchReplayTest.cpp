// A whole session of the game recorded while the bot plays, then replayed into a fresh process
// from the same start: the replay ends with the recorded save file, byte for byte. A replay from
// another start or on other content is refused before anything is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ShippedGame.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/World.h"
#include "framework/save/SaveSystem.h"
#include "game/assembly/AutoPlayer.h"
#include "game/assembly/GameSetup.h"
#include "game/assembly/TouchRecorder.h"
#include "game/assembly/TouchReplay.h"
#include "game/content/ContentDigest.h"
#include "support/WorldTest.h"

namespace {

class TouchReplayTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        contentFolder = std::filesystem::path(HOUSE_SOURCE_DIR) / "content";
        house::ContentLoadResult loaded = house::ContentLoader::Load(contentFolder);
        ASSERT_TRUE(loaded.Ok()) << loaded.problems.front().ToString();
        content = std::make_shared<const house::GameContent>(std::move(*loaded.content));
        digest = house::ContentDigest::Of(contentFolder);
    }

    // The bot wins the first level with the recorder listening, then the session goes to the
    // background (the save file is written) and the recording is made.
    house::TouchRecording RecordOneLevel() {
        auto fingers = std::make_shared<engine::ScriptedFingerSource>();
        house::TouchRecorder recorder(digest, std::nullopt, fingers);
        house::GameSetup::Boot(content, {});
        house::AutoPlayer bot(content, fingers, [this] { runtime().Step(); }, {});
        const house::AutoplayResult result = bot.Play(1, [](const std::string&) {});
        EXPECT_EQ(result.won, 1);
        engine::World::Get().SendApplicationPause(true);
        const std::filesystem::path file = dataFolder() / "level-1.touches";
        recorder.Finish(file);
        return house::TouchRecording::Read(file);
    }

    // Boots with the replay feeding the fingers, plays every frame with its delta, and goes to the
    // background (the save file is written), as `--replay` does.
    void Play(house::TouchReplay& replay) {
        replay.Install();
        house::GameSetup::Boot(content, {});
        while (!replay.Done()) {
            runtime().SetFixedDelta(replay.NextDelta());
            runtime().Step();
        }
        engine::World::Get().SendApplicationPause(true);
    }

    // The next run of the program on a data folder with no save in it.
    void NewProcessWithoutSave() {
        NewProcess();
        std::filesystem::remove(orvo::SaveSystem::SaveFullPath());
        std::filesystem::remove_all(orvo::SaveSystem::GetDirectWriteablePath(""));
        engine::Prefs::DeleteAll();
        engine::Prefs::Save();
    }

    std::filesystem::path contentFolder;
    std::shared_ptr<const house::GameContent> content;
    std::string digest;
};

TEST_F(TouchReplayTest, ARecordedSessionReplaysToTheSameSaveFileByteForByte) {
    NewProcessWithoutSave();
    const house::TouchRecording recording = RecordOneLevel();
    ASSERT_TRUE(recording.endSave);
    EXPECT_FALSE(recording.start.saveFile);
    EXPECT_GT(recording.frames.size(), 60u);

    NewProcessWithoutSave();
    house::TouchReplay replay(recording);
    ASSERT_EQ(replay.Refusal(digest, std::nullopt), "");
    Play(replay);
    EXPECT_EQ(replay.CompareEnd(), "");
    EXPECT_EQ(house::TouchRecording::ReadSaveFile(orvo::SaveSystem::SaveFullPath()), recording.endSave);

    // The same frames without their touches never win the level: the comparison must see it.
    NewProcessWithoutSave();
    house::TouchRecording untouched = recording;
    for (engine::RecordedFrame& frame : untouched.frames) frame.touches.clear();
    house::TouchReplay off(untouched);
    ASSERT_EQ(off.Refusal(digest, std::nullopt), "");
    Play(off);
    EXPECT_NE(off.CompareEnd().find("the save file differs from the recorded one"), std::string::npos)
        << off.CompareEnd();
}

TEST_F(TouchReplayTest, AReplayFromAnotherStartOrOnChangedContentIsRefused) {
    NewProcessWithoutSave();
    const house::TouchRecording recording = RecordOneLevel();

    // The recorded session left a save: replaying on top of it is another start.
    NewProcess();
    house::TouchReplay onTop(recording);
    EXPECT_NE(onTop.Refusal(digest, std::nullopt).find("starts from a fresh save; this data folder has a save"),
              std::string::npos);

    // A start level the recording did not have.
    NewProcessWithoutSave();
    house::TouchReplay elsewhere(recording);
    EXPECT_NE(elsewhere.Refusal(digest, 3).find("starts at none; this run at --level 3"), std::string::npos);

    // A copy of the content with one room file changed has another digest.
    NewProcessWithoutSave();
    const std::filesystem::path copy = testing_support::MakeTempFolder() / "content";
    std::filesystem::copy(contentFolder, copy, std::filesystem::copy_options::recursive);
    const std::filesystem::path room = *std::filesystem::directory_iterator(copy / "rooms");
    std::filesystem::resize_file(room, std::filesystem::file_size(room) - 1);
    house::TouchReplay changed(recording);
    EXPECT_NE(changed.Refusal(house::ContentDigest::Of(copy), std::nullopt).find("made on other content"),
              std::string::npos);
    std::filesystem::remove_all(copy.parent_path());
}

}  // namespace
