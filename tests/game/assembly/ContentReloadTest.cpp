// Live reload of the content under a running game: a changed house file loads the level again from
// it; a broken one keeps the running level and lists its problems (on the window's panel too);
// the fix loads again.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "ScriptedDebugUi.h"
#include "ShippedGame.h"
#include "engine/scene/Find.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "framework/core/Orvo.h"
#include "framework/levels/LevelSystem.h"
#include "game/assembly/ContentPanel.h"
#include "game/assembly/ContentReload.h"
#include "game/assembly/ContentWatch.h"
#include "game/assembly/GameSetup.h"
#include "game/house/Main.h"
#include "support/WorldTest.h"

namespace {

using house::ContentReload;

// Boots the game from a private copy of the shipped content and runs it until the first level is
// ready, so tests can edit files without touching the shipped ones. Edits go to one house file,
// always starting from its original text.
class ContentReloadTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        const std::filesystem::path shipped = testing_support::ShippedContentFolder();
        folder = testing_support::MakeTempFolder() / "content";
        std::filesystem::create_directories(folder);
        // The loader's three inputs are copied one by one; the recursive option matters for the
        // two folders.
        for (const char* part : {"levels.json", "houses", "rooms"})
            std::filesystem::copy(shipped / part, folder / part, std::filesystem::copy_options::recursive);
        content = testing_support::LoadContent(folder);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with
        // content that did not load.
        ASSERT_TRUE(content);
        house::GameSetup::Boot(content, {});
        ASSERT_TRUE(RunUntilReady());
        houseFile = folder / "houses" / "house_01.json";
        original = ReadText(houseFile);
    }
    // The content folder lies inside the temporary folder, so removing its parent takes both away.
    void TearDown() override { std::filesystem::remove_all(folder.parent_path()); }

    bool RunUntilReady() { return testing_support::RunUntilLevelReady(runtime()); }
    // Binary here and in WriteText, so writing the original back restores the file byte for byte,
    // with no line endings translated.
    static std::string ReadText(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void WriteText(const std::filesystem::path& file, const std::string& text) {
        // The stream is a temporary and closes at the end of this statement, so the full text is
        // in the file before the next check reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // The first tree of level 1's house moved by the edit.
    std::string WithFirstTreeAt(const std::string& x) const {
        // Starts from the original, not from the file as it is now, so a second edit replaces the
        // first one instead of building on it.
        std::string text = original;
        // The text searched for is 8 characters long, which is the length replaced below. The
        // argument goes in as raw JSON: -2.5 gives [[-2.5, while a quoted word gives a string in a
        // number's place. The shipped house must keep this coordinate for the edits to work.
        const size_t at = text.find("[[-1.68,");
        EXPECT_NE(at, std::string::npos);
        return text.replace(at, 8, "[[" + x + ",");
    }
    static float FirstTreeX(const house::GameContent& c) { return c.FindHouse("house_01")->trees.front().x; }

    std::filesystem::path folder;
    std::filesystem::path houseFile;
    std::string original;
    std::shared_ptr<const house::GameContent> content;
};

TEST_F(ContentReloadTest, AChangedHouseFileLoadsTheLevelAgainFromIt) {
    ContentReload reload(folder, content);
    // The files as they stand when the reload is made are its starting point, so a first check
    // without an edit finds nothing.
    EXPECT_EQ(reload.Check(), ContentReload::Outcome::Unchanged);
    // Held by Ref so that the test can tell when this Main is destroyed, the sign that its scene
    // was replaced.
    const engine::Ref<house::Main> before = engine::FindObjectOfType<house::Main>();

    WriteText(houseFile, WithFirstTreeAt("-2.5"));
    // The outcome and the new content are there at once, but the scene changes only over the
    // following frames.
    EXPECT_EQ(reload.Check(), ContentReload::Outcome::Reloaded);
    EXPECT_TRUE(reload.problems().empty());
    EXPECT_FLOAT_EQ(FirstTreeX(*reload.content()), -2.5f);
    EXPECT_EQ(reload.Check(), ContentReload::Outcome::Unchanged) << "one change, one reload";
    // The old Main must be gone before waiting for readiness: the old level is already ready, and
    // the wait could end on it.
    ASSERT_TRUE(runtime().RunUntil([&] { return !before.Get(); }, 30)) << "the level scene was loaded again";
    ASSERT_TRUE(RunUntilReady());
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    // Same level and same highest number: loading again is neither a step forward nor a loss of
    // progress.
    EXPECT_EQ(levels->CurrentLevel()->ID(), "first-room");
    EXPECT_EQ(levels->HighestLevelNumber(), 1);
    EXPECT_EQ(reload.reloads(), 1);
}

TEST_F(ContentReloadTest, ABrokenEditKeepsTheRunningLevelAndListsItsProblemsUntilFixed) {
    ContentReload reload(folder, content);
    const engine::Ref<house::Main> running = engine::FindObjectOfType<house::Main>();

    // Still valid JSON, but a string where a number belongs, so the problem can name the field.
    // The later tests write text that does not parse at all.
    WriteText(houseFile, WithFirstTreeAt("\"far\""));
    EXPECT_EQ(reload.Check(), ContentReload::Outcome::Broken);
    ASSERT_FALSE(reload.problems().empty());
    const house::ContentProblem& problem = reload.problems().front();
    EXPECT_NE(problem.file.find("house_01.json"), std::string::npos) << problem.ToString();
    EXPECT_NE(problem.field.find("trees[0]"), std::string::npos) << problem.ToString();
    EXPECT_FALSE(problem.reason.empty());
    // Compares the pointers: it must be the very content the game was booted with, not an equal
    // copy.
    EXPECT_EQ(reload.content(), content) << "the game keeps the content it runs";
    // Gives a scene load started by mistake time to show itself.
    runtime().RunFrames(30);
    EXPECT_TRUE(running.Get()) << "the running level stays";
    // Unchanged means no change since the last check, not that the content is good; problems()
    // tells that.
    EXPECT_EQ(reload.Check(), ContentReload::Outcome::Unchanged) << "the same broken files are not read again";

    WriteText(houseFile, WithFirstTreeAt("-3"));
    EXPECT_EQ(reload.Check(), ContentReload::Outcome::Reloaded);
    EXPECT_TRUE(reload.problems().empty());
    EXPECT_FLOAT_EQ(FirstTreeX(*reload.content()), -3.f);
    ASSERT_TRUE(runtime().RunUntil([&] { return !running.Get(); }, 30));
    ASSERT_TRUE(RunUntilReady());
}

TEST_F(ContentReloadTest, TheWatchShowsTheProblemsPanelWhileTheEditIsBroken) {
    auto* watch = engine::SceneObject::Create("Content Watch")->AddComponent<house::ContentWatch>();
    watch->Watch(folder, content);
    // Two intervals leave room for at least one check by the watch, wherever its timer stands.
    runtime().RunFor(house::ContentWatch::CHECK_SECONDS * 2);
    EXPECT_EQ(watch->panel(), nullptr);

    WriteText(houseFile, "{ not json");
    runtime().RunFor(house::ContentWatch::CHECK_SECONDS * 2);
    ASSERT_NE(watch->panel(), nullptr);
    std::string shown;
    // The title and the problem may be on different Text components, so all of them are joined
    // before searching.
    for (const engine::ui::Text* text : watch->panel()->transform().GetComponentsInChildren<engine::ui::Text>())
        shown += text->text() + "\n";
    EXPECT_NE(shown.find(house::ContentWatch::TITLE), std::string::npos) << shown;
    EXPECT_NE(shown.find(watch->reload()->problems().front().ToString()), std::string::npos) << shown;
    EXPECT_NE(shown.find("house_01.json"), std::string::npos) << shown;

    WriteText(houseFile, original);
    runtime().RunFor(house::ContentWatch::CHECK_SECONDS * 2);
    EXPECT_EQ(watch->panel(), nullptr);
    // The original text equals the content the game is still running, yet putting it back counts
    // as a reload: a change is measured against the files last seen, the broken ones.
    EXPECT_EQ(watch->reload()->reloads(), 1);
    EXPECT_TRUE(RunUntilReady());
}

// The overlay's Content panel shows the same: the broken edit's file, field and reason, gone once
// the edit is fixed.
TEST_F(ContentReloadTest, TheOverlaysContentPanelListsTheBrokenEditsProblems) {
    auto* watch = engine::SceneObject::Create("Content Watch")->AddComponent<house::ContentWatch>();
    house::ContentPanel panel(watch);
    // Each drawing gets a new ui, so the list holds only what this call drew. With a shared one,
    // texts that have disappeared would still be found.
    auto drawn = [&] {
        testing_support::ScriptedDebugUi ui;
        panel.Draw(ui);
        return ui.texts;
    };
    // Matches a whole text, not a part of one, so the panel must draw the file and the reason as
    // separate texts.
    auto has = [](const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    // The panel is made before the watch has a folder, and must cope with that state. It follows
    // the watch from drawing to drawing without being told of changes.
    EXPECT_TRUE(has(drawn(), "the content folder is not watched"));
    watch->Watch(folder, content);
    runtime().RunFor(house::ContentWatch::CHECK_SECONDS * 2);
    EXPECT_TRUE(has(drawn(), "the content loads"));

    WriteText(houseFile, "{ not json");
    runtime().RunFor(house::ContentWatch::CHECK_SECONDS * 2);
    ASSERT_FALSE(watch->reload()->problems().empty());
    // A copy, because the fix empties the list and the reason is still needed afterwards to check
    // that it is no longer drawn.
    const house::ContentProblem problem = watch->reload()->problems().front();
    std::vector<std::string> texts = drawn();
    EXPECT_TRUE(has(texts, house::ContentWatch::TITLE));
    EXPECT_TRUE(has(texts, problem.file));
    EXPECT_TRUE(has(texts, problem.reason));
    EXPECT_NE(problem.file.find("house_01.json"), std::string::npos);

    WriteText(houseFile, original);
    runtime().RunFor(house::ContentWatch::CHECK_SECONDS * 2);
    texts = drawn();
    EXPECT_TRUE(has(texts, "loaded again 1 time(s)"));
    EXPECT_FALSE(has(texts, problem.reason));
}

}  // namespace
