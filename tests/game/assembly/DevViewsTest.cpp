// The developer overlay's views over the whole booted game, without any toolkit: the live systems
// in execution order, the bus's record classes, the save store's keys (edited, saved, deleted,
// reloaded), the game's state and level, and the panels driven through a scripted DebugUi.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "BootedGame.h"
#include "ScriptedDebugUi.h"
#include "engine/core/Time.h"
#include "engine/platform/DebugOverlay.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/devtools/DevPanels.h"
#include "framework/devtools/EventBusView.h"
#include "framework/devtools/GameView.h"
#include "framework/devtools/SaveStoreView.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelSystem.h"
#include "framework/save/SaveSystem.h"

namespace {

using orvo::SaveStoreView;

// Fixture whose tests start with the game booted and its first level ready. The views are called
// without any instance of the game: they and the tests reach the live systems through static
// lookups, so a system pointer is good only for the boot it was taken from.
class DevViewsTest : public testing_support::BootedGame {
protected:
    void SetUp() override {
        BootedGame::SetUp();
        Boot();
        // A fatal failure in SetUp keeps gtest from running the test body, so a game that never
        // gets ready fails here and not in the checks on its views.
        ASSERT_TRUE(RunUntilReady());
    }

    // Looks a key up by exact name and gives null when it is absent. The pointer leads into the
    // caller's vector, so the rows must be kept in a variable for as long as it is used; a
    // temporary from Rows() would leave it dangling.
    static const SaveStoreView::Row* Key(const std::vector<SaveStoreView::Row>& rows, const std::string& key) {
        auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& row) { return row.key == key; });
        return it == rows.end() ? nullptr : &*it;
    }

    // The panel of the given title on the overlay.
    static engine::DebugPanel& Panel(std::string_view title) {
        // The first panel with the title is taken.
        for (const auto& panel : engine::DebugOverlay::Get().panels())
            if (panel->Title() == title) return *panel;
        // A reference cannot say "not found", so a wrong title throws, which gtest reports as a
        // failure of the test.
        throw std::runtime_error("no panel " + std::string(title));
    }

    // The store key these tests edit: an int that is 1 after a fresh boot and that the level
    // system reports through HighestLevelNumber().
    static constexpr const char* kHighest = "Orvo.Level.HighestLevelNumber";
};

TEST_F(DevViewsTest, TheSystemsAreListedInTheOrderTheirHooksRun) {
    const std::vector<orvo::Orvo::LiveSystem> systems = orvo::Orvo::LiveSystems();
    ASSERT_EQ(systems.size(), orvo::Orvo::SystemCount());
    // Gives an empty optional for a name that is not listed, which equals no number, so a missing
    // system fails its check and cannot pass for one with some default order.
    auto order = [&](std::string_view name) {
        auto it = std::find_if(systems.begin(), systems.end(), [&](const auto& s) { return s.typeName == name; });
        return it == systems.end() ? std::optional<int>() : it->executionOrder;
    };
    EXPECT_EQ(order("orvo.AppSystem"), -999);
    EXPECT_EQ(order("orvo.SaveSystem"), -998);
    EXPECT_EQ(order("orvo.GameStateSystem"), -997);
    EXPECT_EQ(order("orvo.LevelSystem"), -10);
    EXPECT_EQ(order("orvo.SceneSystem"), 999);
    EXPECT_EQ(systems.front().typeName, "orvo.AppSystem");
    EXPECT_EQ(systems.back().typeName, "orvo.SceneSystem");
    // The comparison is strict, so systems that share an execution order may stand in either
    // sequence.
    EXPECT_TRUE(std::is_sorted(systems.begin(), systems.end(),
                               [](const auto& a, const auto& b) { return a.executionOrder < b.executionOrder; }));
}

TEST_F(DevViewsTest, TheBusListsTheHandlersOfEveryRecordClassTheGameUses) {
    orvo::EventBusView view;
    // Takes fresh rows at each call and returns a copy, since the vector the row sits in ends with
    // the call. An event class that is not listed gives a default row.
    auto loaded = [&] {
        const std::vector<orvo::EventBusView::Row> rows = view.Rows();
        auto row =
            std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.name == "orvo.LevelLoadedEvent"; });
        return row == rows.end() ? orvo::EventBusView::Row{} : *row;
    };
    // The first sample is taken before level 2 is asked for, so that level's load event falls
    // within the sampled time.
    view.Sample();
    EXPECT_EQ(loaded().handlers, orvo::EventManager::HandlerCount<orvo::LevelLoadedEvent>());
    // Without this, the equality above would also hold with no handler at all and show nothing.
    EXPECT_GT(loaded().handlers, 0);
    // The first level's load came before the sampling began.
    EXPECT_EQ(loaded().sendsLastSecond, 0u);

    // The load is only asked for here; it happens while the runtime runs below.
    orvo::GameView::LoadLevelNumber(2);
    ASSERT_TRUE(runtime().RunUntil(
        [&] {
            // The condition is evaluated again and again as the game runs, so sampling inside it
            // keeps the view up to date until both the level and its event have been seen.
            view.Sample();
            return orvo::GameView::Read().levelIndex == 2 && loaded().sendsLastSecond > 0;
        },
        1));
    // One load counts as one send, however many samples were taken since.
    EXPECT_EQ(loaded().sendsLastSecond, 1u);
    // The condition never holds, so the run uses up its whole 1.5 and its result is of no
    // interest. Sampling goes on meanwhile, which lets the send from the load grow older than the
    // second the count covers.
    runtime().RunUntil(
        [&] {
            view.Sample();
            return false;
        },
        1.5);
    EXPECT_EQ(loaded().sendsLastSecond, 0u) << "more than a second later";
}

TEST_F(DevViewsTest, TheStoreListsItsKeysWithKindAndValue) {
    const std::vector<SaveStoreView::Row> rows = SaveStoreView::Rows();
    const auto* highest = Key(rows, kHighest);
    ASSERT_NE(highest, nullptr);
    EXPECT_EQ(highest->kind, "an int");
    EXPECT_EQ(highest->value, orvo::SaveValue(1));
    // Equal counts show that the view leaves no key of the store out.
    EXPECT_EQ(rows.size(), orvo::Orvo::GetSystem<orvo::SaveSystem>()->Data().Count());
    EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.key < b.key; }));
    // Text needs no key or row: it formats a bare value, here one of each kind whose form is not
    // obvious. A score record reads as final score, then best score.
    EXPECT_EQ(SaveStoreView::Text(orvo::NameList{"a", "b"}), "a, b");
    EXPECT_EQ(SaveStoreView::Text(true), "true");
    EXPECT_EQ(SaveStoreView::Text(orvo::ScoreRecord{.FinalScore = 3, .BestScore = 7}), "3 / 7");
}

TEST_F(DevViewsTest, AnEditReachesTheSystemThatOwnsTheKeyAndTheFile) {
    // An empty answer means the edit was taken; otherwise the answer says why not. The level
    // system shows the new number at once, before anything is saved or loaded.
    ASSERT_EQ(SaveStoreView::Edit(kHighest, 5), "");
    auto* levels = orvo::Orvo::GetSystem<orvo::LevelSystem>();
    EXPECT_EQ(levels->HighestLevelNumber(), 5);
    SaveStoreView::SaveNow();
    ASSERT_TRUE(orvo::SaveSystem::HasSave());

    // The second boot starts with new systems, so the 5 found below can only have come from the
    // file. The systems are looked up again because the pointer taken above belongs to the first
    // boot.
    NewProcess();
    Boot();
    ASSERT_TRUE(RunUntilReady());
    EXPECT_EQ(orvo::Orvo::GetSystem<orvo::SaveSystem>()->Get<int>(kHighest), 5);
    EXPECT_EQ(orvo::Orvo::GetSystem<orvo::LevelSystem>()->HighestLevelNumber(), 5);
}

TEST_F(DevViewsTest, EditsOfTheWrongKindOrUnknownKeysOrBadValuesAreRefusedAndChangeNothing) {
    // One edit to refuse; why is a part of the expected answer, not the whole of it.
    struct Case {
        std::string key;
        orvo::SaveValue value;
        std::string why;
    };
    // The key holds an int, so neither a string that reads as a number nor a fractional number is
    // converted: "5" does not become 5 and 2.5 does not become 2.
    const std::vector<Case> cases{
        {kHighest, std::string("5"), "holds an int, not a string"},
        {kHighest, 2.5, "holds an int, not a number"},
        {"Orvo.No.Such", 1, "is not a key of the store"},
    };
    for (const Case& c : cases) {
        const std::string why = SaveStoreView::Edit(c.key, c.value);
        EXPECT_NE(why.find(c.why), std::string::npos) << c.key << ": " << why;
    }
    // After all three refusals the old value stands, and the edit of the unknown key has not
    // created it.
    EXPECT_EQ(orvo::Orvo::GetSystem<orvo::SaveSystem>()->Get<int>(kHighest), 1);
    EXPECT_FALSE(orvo::Orvo::GetSystem<orvo::SaveSystem>()->Data().Contains("Orvo.No.Such"));

    // A number the file cannot hold is refused by the store itself.
    orvo::Orvo::GetSystem<orvo::SaveSystem>()->Set("Dev.Number", 1.5);
    // Infinity is a double just as the stored 1.5 is, so the kinds agree and the refusal has to
    // come from the value itself.
    EXPECT_NE(SaveStoreView::Edit("Dev.Number", std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(orvo::Orvo::GetSystem<orvo::SaveSystem>()->Get<double>("Dev.Number"), 1.5);
}

TEST_F(DevViewsTest, ReloadReadsTheFileBackAndDeleteRemovesFileAndBackup) {
    // Saving before the edit leaves 1 in the file while the live store goes on to hold 9, so the
    // two can be told apart after the reload.
    SaveStoreView::SaveNow();
    ASSERT_EQ(SaveStoreView::Edit(kHighest, 9), "");
    SaveStoreView::Reload();
    EXPECT_EQ(orvo::Orvo::GetSystem<orvo::SaveSystem>()->Get<int>(kHighest), 1);
    // The reload reaches the owner of the key as well as the store, just as an edit does.
    EXPECT_EQ(orvo::Orvo::GetSystem<orvo::LevelSystem>()->HighestLevelNumber(), 1);

    // Both files have to be there first, or their absence after the deletion would prove nothing.
    ASSERT_TRUE(orvo::SaveSystem::HasSave());
    ASSERT_TRUE(orvo::SaveSystem::HasBackup());
    SaveStoreView::DeleteSave();
    EXPECT_FALSE(orvo::SaveSystem::HasSave());
    EXPECT_FALSE(orvo::SaveSystem::HasBackup());
    // Asks the disk directly, besides the save system's own answer.
    EXPECT_FALSE(std::filesystem::exists(orvo::SaveSystem::SaveFullPath()));
}

TEST_F(DevViewsTest, TheGameViewShowsStateAndLevelAndLoadsAPickedLevel) {
    orvo::GameView::Facts facts = orvo::GameView::Read();
    EXPECT_EQ(facts.state, "GameReadyState");
    // The index is a position in content->levels, and the first level played is at 1, not 0.
    EXPECT_EQ(facts.levelIndex, 1);
    EXPECT_EQ(facts.levelNumber, 1);
    EXPECT_EQ(facts.levelId, content->levels[1].id);
    EXPECT_EQ(facts.levelCount, static_cast<int>(content->levels.size()));
    ASSERT_EQ(orvo::GameView::LevelIds().size(), content->levels.size());

    orvo::GameView::LoadLevelNumber(3);
    // The first level is still in its ready state when the load is asked for, so waiting for
    // readiness alone could end at once with the old level. The index has to change first.
    ASSERT_TRUE(runtime().RunUntil([] { return orvo::GameView::Read().levelIndex == 3; }, 10));
    ASSERT_TRUE(RunUntilReady());
    facts = orvo::GameView::Read();
    EXPECT_EQ(facts.levelId, content->levels[3].id);
    EXPECT_EQ(facts.levelNumber, 3);
    EXPECT_EQ(facts.state, "GameReadyState");

    orvo::GameView::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // A negative scale is held at zero, so time can stop but not run backwards.
    orvo::GameView::SetTimeScale(-1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(DevViewsTest, ThePanelsDrawTheViewsAndActOnTheirControls) {
    engine::DebugOverlay& overlay = engine::DebugOverlay::Get();
    orvo::AddDevPanels(overlay);
    overlay.SetOpen(true);
    // One graph point is expected per frame, so these three steps are what graphPoints counts
    // below.
    for (int i = 0; i < 3; ++i) runtime().Step();

    // The script names the controls to work by their labels. An entry is taken out when its
    // control is drawn and used, so whatever is left over names a control that no panel drew.
    testing_support::ScriptedDebugUi ui;
    ui.press = {"Save now", " 2  " + content->levels[2].id};
    ui.edits = {{"##" + std::string(kHighest), 4}};
    ui.slides = {{"time scale", 2.0f}};
    // All panels draw into the same ui, in the overlay's order, so the order in which the scripted
    // actions happen is the order of the panels.
    for (const auto& panel : overlay.panels()) panel->Draw(ui);

    // The streamed value is evaluated only when the check fails, that is, when there is a first
    // element to read.
    EXPECT_TRUE(ui.press.empty()) << *ui.press.begin();
    EXPECT_TRUE(ui.edits.empty());
    EXPECT_TRUE(ui.slides.empty());
    EXPECT_EQ(ui.graphPoints, 3u);
    EXPECT_TRUE(orvo::SaveSystem::HasSave());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
    auto shown = [&](const std::string& text) {
        return std::find(ui.texts.begin(), ui.texts.end(), text) != ui.texts.end();
    };
    EXPECT_TRUE(shown("orvo.SaveSystem"));
    EXPECT_TRUE(shown("orvo.LevelLoadedEvent"));
    EXPECT_TRUE(shown(kHighest));
    EXPECT_TRUE(shown("state: GameReadyState"));
    EXPECT_TRUE(shown("picked  1  " + content->levels[1].id));
    // The save panel tells what its last action did above its table, from the next frame on.
    testing_support::ScriptedDebugUi next;
    // A new ui with no script, so this second drawing only collects texts and repeats none of the
    // actions.
    Panel("Save store").Draw(next);
    EXPECT_NE(std::find(next.texts.begin(), next.texts.end(), std::string(kHighest) + " = 4"), next.texts.end());

    // The pick came first (the game panel is the first), then the edit of the level number.
    ASSERT_TRUE(runtime().RunUntil([] { return orvo::GameView::Read().levelIndex == 2; }, 10));
    // The picked level loads in later frames, after both controls have acted, so this also shows
    // that loading level 2 leaves the edited 4 in place.
    EXPECT_EQ(orvo::Orvo::GetSystem<orvo::LevelSystem>()->HighestLevelNumber(), 4);
}

}  // namespace
