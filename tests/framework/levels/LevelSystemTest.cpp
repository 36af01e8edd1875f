// Level progression: the index and the shown number, the choice of record and of controller, the
// saved keys and the level events.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "framework/core/Orvo.h"
#include "framework/levels/DefaultLevelController.h"
#include "framework/levels/GameWonEvent.h"
#include "framework/levels/LevelSystem.h"
#include "framework/levels/LevelTestSupport.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/EventJournal.h"
#include "framework/support/ProbeSystem.h"

namespace {

using level_test::DerivedRecordingController;
using level_test::MakeLevels;
using level_test::RecordingController;
using orvo::LevelSystem;
using orvo::Orvo;

// Checks how the level system picks the next record and its controller, without loading any scene.
// Recording controllers take the place of real ones and keep each load request with its level and
// previous controller. Two numbers are followed throughout: the index into the list, which goes
// back to 7 after the last record, and the shown number, which keeps counting. Saved values have
// to be seeded before the system is made, because it takes them up at creation. Changing the index
// and requesting the load are separate calls.
constexpr const char* kOutOfIndex = "CurrentLevel number is out of index of AllLevels.";

class LevelSystemTest : public probe::SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        // Records name their controller by class, and the registered names also turn up in the
        // error for a misspelt one, here with the group "tests".
        orvo::ClassTypeReference::Register<RecordingController>("tests");
        orvo::ClassTypeReference::Register<DerivedRecordingController>("tests");
    }

    // A level system holding levels, with a base recording controller on its own object and a
    // derived one on a child, as a scene build makes them.
    LevelSystem* MakeLevelSystem(std::shared_ptr<const orvo::AllLevels> levels) {
        engine::World::BuildScope build;
        auto* object = engine::SceneObject::Create("LevelSystem");
        auto* system = object->AddComponent<LevelSystem>();
        // The list may be null, which stands for a level system without any levels.
        system->SetAllLevels(std::move(levels));
        // Added before the child's controller, which gives the hierarchy order that one of the
        // tests checks.
        base = object->AddComponent<RecordingController>();
        auto* child = engine::SceneObject::Create("Derived", &object->transform());
        derived = child->AddComponent<DerivedRecordingController>();
        return system;
    }

    // Both point at the controllers of the latest MakeLevelSystem call and dangle once that
    // system's object is destroyed.
    RecordingController* base = nullptr;
    DerivedRecordingController* derived = nullptr;
};

// Every ordinary record of these tests names the base recording controller.
std::shared_ptr<orvo::AllLevels> RecordedLevels(int count) {
    // Index 0 gets a controller as well, although a new player starts at index 1.
    auto levels = MakeLevels(count);
    for (auto& level : levels->Levels) level->levelControllerType = orvo::ClassTypeReference::Of<RecordingController>();
    return levels;
}

TEST_F(LevelSystemTest, AFreshInstallPlaysLevelOneShownAsOneThenLevelTwo) {
    auto levels = RecordedLevels(10);
    LevelSystem* system = MakeLevelSystem(levels);
    EXPECT_EQ(system->CurrentLevelNumber(), 1);
    EXPECT_EQ(system->HighestLevelNumber(), 1);
    system->ConfigureAndLoadLevel();
    // Compares pointers, so the current level must be the very record in the list and not a copy.
    EXPECT_EQ(system->CurrentLevel(), levels->Levels[1]);
    system->IncreaseLevel();
    EXPECT_EQ(system->CurrentLevelNumber(), 2);
    EXPECT_EQ(system->HighestLevelNumber(), 2);
    system->ConfigureAndLoadLevel();
    EXPECT_EQ(system->CurrentLevel(), levels->Levels[2]);
    ASSERT_EQ(base->loads.size(), 2u);
    EXPECT_EQ(base->loads[1].level->ID(), "L2");
}

TEST_F(LevelSystemTest, AWinMovesToTheNextIndexOrFromTheLastToTheLoopIndex) {
    struct Case {
        int from;
        int to;
    } cases[] = {{1, 2}, {6, 7}, {7, 8}, {18, 19}, {19, 7}, {25, 7}, {-1, 0}};
    LevelSystem* system = MakeLevelSystem(RecordedLevels(20));
    for (const Case& c : cases) {
        system->SetLevelIndex(c.from);
        system->IncreaseLevel();
        EXPECT_EQ(system->CurrentLevelNumber(), c.to) << c.from;
        // SetLevelIndex sets the shown number too, so each win raises it to one more than the
        // starting index, even where the index jumps back: from 19 the shown number is 20 and the
        // index 7.
        EXPECT_EQ(system->HighestLevelNumber(), c.from + 1) << c.from;
    }
}

TEST_F(LevelSystemTest, TheShownNumberAtTheLargestIntStaysThere) {
    LevelSystem* system = MakeLevelSystem(RecordedLevels(20));
    // Adding one here would overflow a signed int, so the shown number has to stay at its limit.
    // The index lies far past the end of the list and goes to 7 like any other.
    system->SetLevelIndex(INT_MAX);
    system->IncreaseLevel();
    EXPECT_EQ(system->HighestLevelNumber(), INT_MAX);
    EXPECT_EQ(system->CurrentLevelNumber(), 7);
}

TEST_F(LevelSystemTest, ASavedShownNumberBelowOneIsWarnedAboutAndShownAsOne) {
    for (int saved : {0, -5, INT_MIN}) {
        // Each value needs a fresh process, or the system and the store of the previous round
        // would still be in place.
        NewProcess();
        orvo::SaveData data;
        data.Set("Orvo.Level.HighestLevelNumber", saved);
        data.Set("Orvo.Level.CurrentLevelNumber", 3);
        SeedSaveFile(data);
        // Capture begins before the system is made, since the warning comes while the saved values
        // are taken up.
        engine::LogCapture log;
        LevelSystem* system = MakeLevelSystem(RecordedLevels(20));
        EXPECT_EQ(system->HighestLevelNumber(), 1) << saved;
        // Only the shown number is corrected; the saved index of 3 is kept.
        EXPECT_EQ(system->CurrentLevelNumber(), 3) << saved;
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << saved;
    }
}

TEST_F(LevelSystemTest, PlayLoopsFromIndexSevenWhileTheShownNumberKeepsCounting) {
    LevelSystem* system = MakeLevelSystem(RecordedLevels(20));
    std::vector<int> indices;
    for (int win = 0; win < 40; ++win) {
        // The index is noted before the win, so the first entry is the starting index 1.
        indices.push_back(system->CurrentLevelNumber());
        EXPECT_EQ(system->HighestLevelNumber(), win + 1);
        system->IncreaseLevel();
    }
    std::vector<int> expected;
    // Forty entries come from 19 for the first pass, 13 for one full loop from 7 to 19, and the
    // remaining 8 for a second loop that stops at 14.
    for (int i = 1; i <= 19; ++i) expected.push_back(i);
    for (int i = 7; i <= 19; ++i) expected.push_back(i);
    for (int i = 7; expected.size() < 40; ++i) expected.push_back(i);
    EXPECT_EQ(indices, expected);
}

TEST_F(LevelSystemTest, ASavedIndexPastTheEndIsReportedOnceAndReplacedBySeven) {
    orvo::SaveData saved;
    saved.Set("Orvo.Level.CurrentLevelNumber", 30);
    saved.Set("Orvo.Level.HighestLevelNumber", 31);
    SeedSaveFile(saved);
    auto levels = RecordedLevels(12);
    LevelSystem* system = MakeLevelSystem(levels);
    // The bad index is kept as loaded. It is checked against the list only when a level is
    // configured.
    ASSERT_EQ(system->CurrentLevelNumber(), 30);

    engine::LogCapture log;
    system->ConfigureAndLoadLevel();
    // The first call reports index 30 and replaces it by 7, which is valid in a list of 12. The
    // second call therefore has nothing to report, and the error count stays at one.
    system->ConfigureAndLoadLevel();
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, kOutOfIndex));
    EXPECT_EQ(system->CurrentLevelNumber(), 7);
    // Replacing the index leaves the player's shown number alone.
    EXPECT_EQ(system->HighestLevelNumber(), 31);
    ASSERT_EQ(base->loads.size(), 2u);
    EXPECT_EQ(base->loads[0].level, levels->Levels[7]);

    // The corrected index reaches the store with the system's saved fields.
    system->Save();
    EXPECT_EQ(Orvo::GetSystem<orvo::SaveSystem>()->Get<int>("Orvo.Level.CurrentLevelNumber"), 7);
    EXPECT_EQ(Orvo::GetSystem<orvo::SaveSystem>()->Get<int>("Orvo.Level.HighestLevelNumber"), 31);
}

TEST_F(LevelSystemTest, SavedFieldsUseTheirKeys) {
    orvo::SaveData earlierRun;  // not a first run: stored values are loaded
    earlierRun.Set("Orvo.Game.GamesWon", 2);
    SeedSaveFile(earlierRun);
    LevelSystem* system = MakeLevelSystem(RecordedLevels(10));
    system->SetLevelIndex(4);
    system->IncreaseLevel();
    // Destroying the system puts its fields in the store without an explicit Save.
    engine::DestroyImmediate(&system->sceneObject());
    auto* store = Orvo::GetSystem<orvo::SaveSystem>();
    EXPECT_EQ(store->Get<int>("Orvo.Level.CurrentLevelNumber"), 5);
    EXPECT_EQ(store->Get<int>("Orvo.Level.HighestLevelNumber"), 5);
    // A new level system takes them back.
    EXPECT_EQ(Orvo::GetSystem<LevelSystem>()->CurrentLevelNumber(), 5);
}

TEST_F(LevelSystemTest, AnUnknownIdPlaysTheLoopIndexAfterReportingIt) {
    auto levels = RecordedLevels(10);
    LevelSystem* system = MakeLevelSystem(levels);
    // An id that is not found gives -1 without touching the shown number. The error follows only
    // when the level is configured, and index 7 is then used because the list holds ten records.
    system->SetCurrentLevelNumberViaID("nowhere");
    EXPECT_EQ(system->CurrentLevelNumber(), -1);
    EXPECT_EQ(system->HighestLevelNumber(), 1);
    engine::LogCapture log;
    system->ConfigureAndLoadLevel();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, kOutOfIndex));
    EXPECT_EQ(system->CurrentLevel(), levels->Levels[7]);
}

TEST_F(LevelSystemTest, LevelIdsFindTheFirstOfDuplicates) {
    auto levels = RecordedLevels(10);
    levels->Levels[3]->SetID("twin");
    levels->Levels[6]->SetID("twin");
    LevelSystem* system = MakeLevelSystem(levels);
    // Puts both numbers at 9, so the last check can tell that looking up ids never changes the
    // shown number.
    system->SetLevelIndex(9);
    struct Case {
        const char* id;
        int index;
    } cases[] = {{"twin", 3}, {"L0", 0}, {"L9", 9}, {"TWIN", -1}, {"", -1}};
    for (const Case& c : cases) {
        system->SetCurrentLevelNumberViaID(c.id);
        EXPECT_EQ(system->CurrentLevelNumber(), c.index) << c.id;
    }
    EXPECT_EQ(system->HighestLevelNumber(), 9);
}

TEST_F(LevelSystemTest, SetLevelIndexSetsBothNumbers) {
    LevelSystem* system = MakeLevelSystem(RecordedLevels(10));
    system->SetLevelIndex(5);
    // Both take the given value as it is: index 5 is also shown as 5, since play starts at index
    // 1.
    EXPECT_EQ(system->CurrentLevelNumber(), 5);
    EXPECT_EQ(system->HighestLevelNumber(), 5);
}

TEST_F(LevelSystemTest, TheControllerIsTheOneOfTheExactClassTheRecordNames) {
    auto levels = RecordedLevels(10);
    // Only L2 names the derived class. A match that accepted subclasses or base classes could hand
    // a level to the wrong one of the two controllers.
    levels->Levels[2]->levelControllerType = orvo::ClassTypeReference::Of<DerivedRecordingController>();
    LevelSystem* system = MakeLevelSystem(levels);

    system->ConfigureAndLoadLevel();  // L1 names the base class
    EXPECT_EQ(system->CurrentLevelController(), base);
    // Before the first load there is no controller to hand over from.
    EXPECT_EQ(system->PreviousLevelController(), nullptr);
    system->IncreaseLevel();
    system->ConfigureAndLoadLevel();  // L2 names the derived class
    EXPECT_EQ(system->CurrentLevelController(), derived);
    system->ConfigureAndLoadLevel();  // the same again: restart
    EXPECT_EQ(system->PreviousLevelController(), derived);

    ASSERT_EQ(base->loads.size(), 1u);
    EXPECT_EQ(base->loads[0].previous, nullptr);
    // The derived controller loads L2 twice: first coming from the base controller, then from
    // itself, which is how a restart looks to a controller.
    ASSERT_EQ(derived->loads.size(), 2u);
    EXPECT_EQ(derived->loads[0].previous, base);
    EXPECT_EQ(derived->loads[1].previous, derived);
}

TEST_F(LevelSystemTest, ARecordNamingNoControllerHereLoadsNothingSilently) {
    auto levels = RecordedLevels(10);
    // This class exists, but no such controller is in the hierarchy. The next record names no
    // class at all. Both cases end with no controller and no log entry.
    levels->Levels[2]->levelControllerType = orvo::ClassTypeReference::Of<orvo::DefaultLevelController>();
    levels->Levels[3]->levelControllerType.Clear();
    LevelSystem* system = MakeLevelSystem(levels);
    system->ConfigureAndLoadLevel();
    for (int index : {2, 3}) {
        engine::LogCapture log;
        system->SetLevelIndex(index);
        system->ConfigureAndLoadLevel();
        EXPECT_EQ(system->CurrentLevelController(), nullptr);
        EXPECT_TRUE(log.Entries().empty());
    }
    // Index 2 left no current controller, so index 3 finds nothing to remember as the previous
    // one. The base controller's single load is the one for L1.
    EXPECT_EQ(system->PreviousLevelController(), nullptr);  // none was current before the second
    EXPECT_EQ(base->loads.size(), 1u);
    EXPECT_TRUE(derived->loads.empty());
}

TEST_F(LevelSystemTest, AMisspeltControllerNameIsAnErrorNamingItAndTheClassesThatExist) {
    auto levels = RecordedLevels(10);
    // Unlike a class that is merely absent from the scene, a name that no registered class has is
    // an error.
    levels->Levels[1]->levelControllerType = orvo::ClassTypeReference("RecordingControler");
    levels->Levels[1]->SetID("first");
    LevelSystem* system = MakeLevelSystem(levels);
    engine::LogCapture log;
    system->ConfigureAndLoadLevel();
    EXPECT_EQ(system->CurrentLevelController(), nullptr);
    EXPECT_TRUE(base->loads.empty());
    ASSERT_EQ(log.Count(engine::LogType::Error), 1);
    // Refers into the capture's entries, so log has to outlive it.
    const std::string& message = log.Entries().back().message;
    EXPECT_NE(message.find("Level 'first' names the level controller class 'RecordingControler', which does not exist"),
              std::string::npos)
        << message;
    // Each class is listed with the group it was registered under, which helps the reader of the
    // log find the right spelling.
    for (const char* name : {"orvo.DefaultLevelController, framework", "orvo.BonusLevelController, framework",
                             "level_test.RecordingController, tests"})
        EXPECT_NE(message.find(name), std::string::npos) << name << " missing from: " << message;
}

TEST_F(LevelSystemTest, ControllersAreFoundOnceAmongActiveObjectsInHierarchyOrder) {
    LevelSystem* system = MakeLevelSystem(RecordedLevels(10));
    // Created before the first look-up, so it is left out for being inactive and not for coming
    // too late.
    auto* inactive = engine::SceneObject::Create("Inactive", &system->transform());
    inactive->AddComponent<RecordingController>();
    inactive->SetActive(false);
    const auto& controllers = system->LevelControllers();
    ASSERT_EQ(controllers.size(), 2u);
    EXPECT_EQ(controllers[0].Get(), base);
    EXPECT_EQ(controllers[1].Get(), derived);
    // The list is built at the first call and kept. A controller added afterwards is not found, so
    // the count stays at two.
    engine::SceneObject::Create("Late", &system->transform())->AddComponent<RecordingController>();
    EXPECT_EQ(system->LevelControllers().size(), 2u);
}

TEST_F(LevelSystemTest, ListsTooShortOrMissingDoNotBreakIt) {
    struct Case {
        int count;  // -1: no list at all
        int index;
        int expectedIndex;
        const char* expectedLevel;  // null: none
    } cases[] = {{-1, 1, 7, nullptr}, {0, 1, 7, nullptr}, {3, 5, 2, "L2"}, {3, 1, 1, "L1"}, {8, 9, 7, "L7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // The earlier system has to go first, so that one level system exists at a time.
        if (auto* previous = Orvo::GetSystem<LevelSystem>()) engine::DestroyImmediate(&previous->sceneObject());
        LevelSystem* system = MakeLevelSystem(c.count < 0 ? nullptr : RecordedLevels(c.count));
        // Also overrides whatever numbers the new system took from the store after the previous
        // round.
        system->SetLevelIndex(c.index);
        system->ConfigureAndLoadLevel();
        EXPECT_EQ(system->CurrentLevelNumber(), c.expectedIndex);
        if (c.expectedLevel) {
            ASSERT_NE(system->CurrentLevel(), nullptr);
            EXPECT_EQ(system->CurrentLevel()->ID(), c.expectedLevel);
        } else {
            EXPECT_EQ(system->CurrentLevel(), nullptr);
            EXPECT_EQ(system->CurrentLevelController(), nullptr);
        }
        system->IncreaseLevel();  // and a win on it stays inside the list
        // Without records no index is inside the list, so those rows only require that the win
        // does not fail.
        if (c.count > 0) {
            EXPECT_LT(system->CurrentLevelNumber(), c.count);
        }
    }
}

// Starting at a shown number must land on the record that as many wins from a new player's start reach.
TEST_F(LevelSystemTest, StartingAtALevelNumberPlaysTheRecordTheWinsWouldReach) {
    // The lengths sit around the loop index. With 2 or 3 records play stays on the last one, with
    // 8 the loop is the single index 7, with 9 it is 7 and 8, and 41 gives a long loop.
    for (const int count : {2, 3, 8, 9, 41}) {
        SCOPED_TRACE(count);
        if (auto* previous = Orvo::GetSystem<LevelSystem>()) engine::DestroyImmediate(&previous->sceneObject());
        LevelSystem* system = MakeLevelSystem(RecordedLevels(count));
        system->SetLevelIndex(1);
        // Goes well past the first pass through the list. With 9 records, numbers 1 to 8 give the
        // same indices, then 9 gives 7, 10 gives 8 and 11 gives 7 again.
        for (int number = 1; number <= 3 * count + 5; ++number) {
            // Fatal, because the comparison below means nothing once the shown number and the loop
            // counter differ.
            ASSERT_EQ(system->HighestLevelNumber(), number);
            // Compares the index computed directly from the number with the one reached by that
            // many single steps, so both ways must follow the same loop rule.
            EXPECT_EQ(LevelSystem::IndexForLevelNumber(number, static_cast<size_t>(count)),
                      system->CurrentLevelNumber())
                << "number " << number;
            system->IncreaseLevel();
        }
        // Lies beyond the end of each list, so the start falls into the repeated part: with 9
        // records, number 11 plays L7.
        system->StartAtLevelNumber(count + 2);
        EXPECT_EQ(system->HighestLevelNumber(), count + 2);
        system->ConfigureAndLoadLevel();
        ASSERT_NE(system->CurrentLevel(), nullptr);
        EXPECT_EQ(system->CurrentLevel()->ID(),
                  "L" + std::to_string(LevelSystem::IndexForLevelNumber(count + 2, static_cast<size_t>(count))));
    }
}

TEST_F(LevelSystemTest, AWonGameAdvancesTheLevelUntilTheSystemGoes) {
    LevelSystem* system = MakeLevelSystem(RecordedLevels(10));
    // The system listens for this event itself, so no call to IncreaseLevel is needed.
    orvo::GameWonEvent::Create(nullptr).Send();
    EXPECT_EQ(system->CurrentLevelNumber(), 2);
    EXPECT_EQ(system->HighestLevelNumber(), 2);
    EXPECT_TRUE(base->loads.empty());  // nothing loads on a win
    engine::DestroyImmediate(&system->sceneObject());
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::GameWonEvent>(), 0);
}

TEST_F(LevelSystemTest, DestroyedAtShutdownItHearsNoMoreWins) {
    LevelSystem* system = MakeLevelSystem(RecordedLevels(10));
    // The quit is announced first so that the destruction runs as part of a shutdown, where the
    // handler must be removed just as in normal play.
    engine::World::Get().SendApplicationQuit();
    engine::DestroyImmediate(&system->sceneObject());
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::GameWonEvent>(), 0);
    // With no handler left, this must not reach the destroyed system.
    orvo::GameWonEvent::Create(nullptr).Send();
}

TEST_F(LevelSystemTest, LevelEventsCarryTheLevel) {
    // Has to exist before the events are sent, since it records them as they arrive.
    testing_support::EventJournal journal;
    auto levels = RecordedLevels(10);
    LevelSystem* system = MakeLevelSystem(levels);
    system->LevelUnLoaded();
    // The record passed in is L4 while the system's index is still 1, so the event must carry the
    // argument and not the current level.
    system->LevelLoaded(levels->Levels[4], {});
    EXPECT_EQ(journal.Texts(), (std::vector<std::string>{"LevelUnloaded", "LevelLoaded L4"}));
}

}  // namespace
