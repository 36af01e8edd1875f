// Level controllers: the steps of a level change in their order, the first load of each record
// class without the loading window, refused records, restarts and a level scene that is missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/addressables/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "framework/content/LoadingWindow.h"
#include "framework/content/SceneSystem.h"
#include "framework/core/Orvo.h"
#include "framework/levels/BaseInGamePoolController.h"
#include "framework/levels/BonusLevelController.h"
#include "framework/levels/CustomLevelController.h"
#include "framework/levels/DefaultLevelController.h"
#include "framework/levels/GamePlayPoolSystem.h"
#include "framework/levels/LevelSpawnManager.h"
#include "framework/levels/LevelSystem.h"
#include "framework/levels/LevelTestSupport.h"
#include "framework/support/EventJournal.h"
#include "framework/windows/WindowSystem.h"
#include "support/WorldTest.h"

namespace {

using orvo::LevelSystem;
using orvo::LoadingWindow;
using testing_support::EventJournal;

// Components are made by the engine and cannot be handed the fixture's journal, so they reach it
// through this pointer. It is set in SetUp and cleared in TearDown before the journal is freed.
EventJournal* gJournal = nullptr;

void Note(std::string text) {
    // With no journal set the text is dropped, so components destroyed during the world's teardown
    // can still call this.
    if (gJournal) gJournal->Note(std::move(text));
}

// Does no spawning; its entries mark where the spawn and despawn steps fall among the events, and
// the record's ID tells which level was handed over.
class ProbeSpawnController : public orvo::LevelDataSpawnController {
public:
    void Spawn(const orvo::LevelData& data) override { Note("Spawn " + data.ID()); }
    void Despawn() override { Note("Despawn"); }
};

class PoolItem : public engine::Component {};

class ProbePoolController : public orvo::BaseInGamePoolController<PoolItem> {
public:
    void DespawnAll() override {
        // The count is noted before the base call, which empties the list; noted after it, the
        // entry would read 0 whatever had been spawned.
        Note("PoolDespawnAll " + std::to_string(spawnedObjects.size()));
        BaseInGamePoolController::DespawnAll();
    }
};

// Marks the level content's life in the journal.
class ContentMarker : public engine::Component {
public:
    void OnCreate() override { Note("ContentCreated"); }
    void OnDestroy() override { Note("ContentDestroyed"); }
};

// Notes the loading window's changes of state, late in each frame.
class WindowWatcher : public engine::Component {
public:
    void OnLateUpdate() override {
        auto* windows = orvo::Orvo::GetSystem<orvo::WindowSystem>();
        LoadingWindow* window = windows ? windows->Get<LoadingWindow>() : nullptr;
        // Until the window system has a loading window there is no state to compare, and the
        // remembered flags stay as they were.
        if (!window) return;
        // Appearing is tracked before visible, so if both change in one frame the journal still
        // reads in that order. The end of appearing has no text and is not noted.
        Track(window->IsAppearing(), appearing, "Window appearing");
        Track(window->IsVisible(), visible, "Window visible", "Window hidden");
    }

private:
    // Notes changes only, not states: a window visible for 30 frames gives one "Window visible"
    // and, on the frame it goes, one "Window hidden". A change undone between two late updates
    // goes unseen.
    static void Track(bool now, bool& before, const char* on, const char* off = nullptr) {
        if (now != before) {
            if (now)
                Note(on);
            else if (off)
                Note(off);
        }
        // Updated even when nothing was noted. Otherwise the silent end of appearing would be lost
        // and the next appearance would not count as a change.
        before = now;
    }
    bool appearing = false;
    bool visible = false;
};

class LevelControllerTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        journal = std::make_unique<EventJournal>();
        gJournal = journal.get();
        // Frees nothing and reports 0; it is there to put the moment of the memory clean-up into
        // the journal.
        engine::Resources::AddUnusedReleaser([] {
            Note("CleanMemory");
            return size_t{0};
        });
        engine::SceneManager::AddToBuild("scenes/Level", [](engine::Scene) { engine::SceneObject::Create("Level"); });
        // The marker sits on the same root as the level's controller, so its creation and
        // destruction entries follow the life of the instantiated content.
        content = engine::Template::Make<orvo::CustomLevelController>("House", [](engine::SceneObject& root) {
            root.AddComponent<orvo::CustomLevelController>();
            root.AddComponent<ContentMarker>();
        });
        itemTemplate =
            engine::Template::Make<PoolItem>("Item", [](engine::SceneObject& root) { root.AddComponent<PoolItem>(); });

        // A record's slot matches the number in its ID: slot 3 holds B3 and slot 6 holds L6. Tests
        // can therefore pass the slot to SetLevelIndex and wait for the matching ID.
        levels = level_test::MakeLevels(10);
        levels->Levels[3] = level_test::LevelFor<orvo::BonusLevelController, orvo::BonusLevelData>("B3");
        levels->Levels[4] = level_test::LevelFor<orvo::BonusLevelController, orvo::BonusLevelData>("B4");
        // A bonus record left with the default controller class.
        auto misfiled = std::make_shared<orvo::BonusLevelData>();
        misfiled->SetID("B5");
        levels->Levels[5] = misfiled;
        // The cast is unchecked and relies on these three slots still holding ordinary records;
        // slots 3 to 5 were replaced above and must stay out of this list. Only these levels get
        // the content template.
        for (int i : {1, 2, 6})
            static_cast<orvo::LevelData&>(*levels->Levels[static_cast<size_t>(i)]).LevelController = content;

        // Holds back the creation hooks until SetUp returns, so that no component wakes before the
        // window templates, scene list, level records and controllers below are in place.
        engine::World::BuildScope build;
        auto* systems = engine::SceneObject::Create("Systems");
        auto* windows = systems->AddComponent<orvo::WindowSystem>();
        windows->windowPrefabs.push_back(LoadingWindow::MakeTemplate());
        scenes = systems->AddComponent<orvo::SceneSystem>();
        scenes->gameScenes = {"scenes/Level"};
        // As the boot scene wires it: the first level is asked for at the end of the first frame.
        scenes->loadFirstLevel = [] { orvo::Orvo::GetSystem<LevelSystem>()->ConfigureAndLoadLevel(); };
        systems->AddComponent<orvo::GamePlayPoolSystem>();
        auto* levelObject = engine::SceneObject::Create("LevelSystem");
        levelSystem = levelObject->AddComponent<LevelSystem>();
        levelSystem->SetAllLevels(levels);
        defaultController = engine::SceneObject::Create("Default", &levelObject->transform())
                                ->AddComponent<orvo::DefaultLevelController>();
        bonusController =
            engine::SceneObject::Create("Bonus", &levelObject->transform())->AddComponent<orvo::BonusLevelController>();
        auto* spawners = engine::SceneObject::Create("Spawners");
        // Found in this order: the probe notes its step before the content comes and goes.
        spawners->AddComponent<ProbeSpawnController>();
        spawnManager = spawners->AddComponent<orvo::LevelSpawnManager>();
        pool = spawners->AddComponent<ProbePoolController>();
        spawners->AddComponent<WindowWatcher>();
    }
    void TearDown() override {
        // Must come before the journal is freed. The base teardown can still destroy level
        // content, whose OnDestroy calls Note, and that call has to find null and not a dead
        // journal.
        gJournal = nullptr;
        journal.reset();
        WorldTest::TearDown();
    }

    // Runs until the level is announced and the loading window has gone.
    void RunUntilLoaded(const std::string& id) {
        // Counting, not searching, lets this wait for a repeat: if the journal already holds one
        // "LevelLoaded L1", only a second one ends the wait.
        const int before = journal->Count("LevelLoaded " + id);
        // Gives up after 5 seconds. A failed assertion leaves only this helper, so the calling
        // test goes on and its own checks fail as well.
        ASSERT_TRUE(runtime().RunUntil([&] { return journal->Count("LevelLoaded " + id) > before; }, 5.0)) << id;
        runtime().RunFor(1.0);
    }
    // The journal from the first entry with this text on.
    std::vector<std::string> From(const std::string& text) const {
        auto texts = journal->Texts();
        const int at = journal->IndexOf(text);
        // A text that is absent gives an empty list, so the caller's comparison fails with a
        // readable difference and no iterator is formed before the beginning.
        if (at < 0) return {};
        return std::vector<std::string>(texts.begin() + at, texts.end());
    }

    std::unique_ptr<EventJournal> journal;
    std::shared_ptr<orvo::AllLevels> levels;
    engine::Template content;
    engine::Template itemTemplate;
    orvo::SceneSystem* scenes = nullptr;
    LevelSystem* levelSystem = nullptr;
    orvo::DefaultLevelController* defaultController = nullptr;
    orvo::BonusLevelController* bonusController = nullptr;
    orvo::LevelSpawnManager* spawnManager = nullptr;
    ProbePoolController* pool = nullptr;
};

TEST_F(LevelControllerTest, TheFirstLevelLoadsWithoutTheWindowAndTheNextBehindIt) {
    RunUntilLoaded("L1");  // asked for by the scene system at the end of the first frame
    // Nothing was loaded before, so there is no Despawn, no pool step and no scene unload. The
    // memory clean-up and the LevelUnloaded event still come.
    EXPECT_EQ(journal->Texts(),
              (std::vector<std::string>{"CleanMemory", "LevelUnloaded", "GameSceneLoaded scenes/Level",
                                        "SceneLoaded scenes/Level", "Spawn L1", "ContentCreated", "LevelLoaded L1"}));
    EXPECT_FALSE(orvo::Orvo::GetSystem<orvo::WindowSystem>()->Get<LoadingWindow>()->IsVisible());

    // Gives the pool one object, so that the change to L2 has something to take back: the journal
    // must read "PoolDespawnAll 1" and the list must be empty at the end.
    pool->Spawn<PoolItem>(itemTemplate, glm::vec3(0), glm::quat(1, 0, 0, 0));
    journal->Clear();
    levelSystem->IncreaseLevel();
    levelSystem->ConfigureAndLoadLevel();
    RunUntilLoaded("L2");
    EXPECT_EQ(journal->Texts(),
              (std::vector<std::string>{"Window appearing", "Window visible", "Despawn", "ContentDestroyed",
                                        "PoolDespawnAll 1", "CleanMemory", "LevelUnloaded",
                                        "GameSceneUnloaded scenes/Level", "SceneUnloaded scenes/Level",
                                        "GameSceneLoaded scenes/Level", "SceneLoaded scenes/Level", "Spawn L2",
                                        "ContentCreated", "LevelLoaded L2", "Window hidden"}));
    // One frame between the unloaded event and the scene reload, and between the content and the
    // loaded event.
    const auto& e = journal->Entries();
    // The journal was cleared before this change and holds each text once, so the positions found
    // belong to L2's load. This check asks for at least one frame between the two, the next for
    // exactly one.
    EXPECT_GT(e[static_cast<size_t>(journal->IndexOf("GameSceneUnloaded scenes/Level"))].frame,
              e[static_cast<size_t>(journal->IndexOf("LevelUnloaded"))].frame);
    EXPECT_EQ(e[static_cast<size_t>(journal->IndexOf("LevelLoaded L2"))].frame,
              e[static_cast<size_t>(journal->IndexOf("Spawn L2"))].frame + 1);
    EXPECT_TRUE(pool->SpawnedObjects().empty());
}

TEST_F(LevelControllerTest, EachRecordClassLoadsWithoutTheWindowTheFirstTime) {
    struct Step {
        int index;
        const char* id;
        // The window depends on whether the record's class has loaded before, not the level. L2 is
        // new in the third step but is the second ordinary level, so the window shows; B3 is the
        // first bonus level and goes without, B4 is the second and gets it.
        bool windowShown;
    } steps[] = {{1, "L1", false}, {3, "B3", false}, {2, "L2", true}, {4, "B4", true}, {2, "L2", true}};
    RunUntilLoaded("L1");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        // The scene system has already loaded L1 before the loop; its row only completes the
        // sequence.
        if (step.index != 1) {
            journal->Clear();
            levelSystem->SetLevelIndex(step.index);
            levelSystem->ConfigureAndLoadLevel();
            RunUntilLoaded(step.id);
        }
        if (step.index == 1) continue;
        EXPECT_EQ(journal->Count("Window visible"), step.windowShown ? 1 : 0);
        EXPECT_EQ(journal->Count("LevelUnloaded"), 1);
    }
}

TEST_F(LevelControllerTest, ABonusLevelAfterOrdinaryOnesHasNoContentOfItsOwn) {
    RunUntilLoaded("L1");
    journal->Clear();
    // Slot 3 is a bonus record with its own controller, so this change passes from the default
    // controller to the bonus one.
    levelSystem->SetLevelIndex(3);
    levelSystem->ConfigureAndLoadLevel();
    RunUntilLoaded("B3");
    // The ordinary level's content goes (the previous controller takes it down); nothing comes up.
    EXPECT_EQ(journal->Count("Despawn"), 1);
    EXPECT_EQ(journal->Count("ContentCreated"), 0);
    EXPECT_EQ(spawnManager->InstantiatedContent(), nullptr);
    EXPECT_EQ(levelSystem->CurrentLevelController(), bonusController);
    // Without this the Despawn from leaving L1 would still be counted, and the check for 0 below
    // would fail.
    journal->Clear();
    levelSystem->SetLevelIndex(6);
    levelSystem->ConfigureAndLoadLevel();
    RunUntilLoaded("L6");
    EXPECT_EQ(journal->Count("Despawn"), 0);  // the bonus controller has nothing to take down
    EXPECT_EQ(journal->Count("Spawn L6"), 1);
}

TEST_F(LevelControllerTest, ARecordOfTheWrongClassIsRefusedAndNothingLoads) {
    RunUntilLoaded("L1");
    journal->Clear();
    engine::LogCapture log;
    // This bonus record names the default controller class, so it reaches a controller that takes
    // ordinary records only.
    levelSystem->SetLevelIndex(5);
    levelSystem->ConfigureAndLoadLevel();
    // No LevelLoaded will come to wait for, so a fixed time passes in which any wrongly started
    // step would show up in the journal.
    runtime().RunFor(2.0);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "orvo.DefaultLevelController loads only orvo.LevelData levels; level 'B5' is not one. "
                             "Nothing is loaded."));
    // An empty journal means the refusal comes before the first step: no window, no despawn, no
    // clean-up and no unload event.
    EXPECT_TRUE(journal->Texts().empty());
    EXPECT_NE(spawnManager->InstantiatedContent(), nullptr);  // the level being played stays up
    // The bonus class has not been loaded yet: its first load still goes without the window.
    levelSystem->SetLevelIndex(3);
    levelSystem->ConfigureAndLoadLevel();
    RunUntilLoaded("B3");
    EXPECT_EQ(journal->Count("Window visible"), 0);
}

TEST_F(LevelControllerTest, RestartingDespawnsAndRespawnsTheContentAndReloadsTheScene) {
    RunUntilLoaded("L1");
    // Held by reference: the new content may be made where the destroyed one was.
    const engine::Ref<engine::SceneObject> firstContent(spawnManager->InstantiatedContent());
    ASSERT_TRUE(firstContent);
    EXPECT_NE(spawnManager->InstantiatedLevelController(), nullptr);
    // This handle stands for the scene loaded now. The restart loads the same path again as a new
    // scene, so the old handle must read as unloaded afterwards.
    engine::Scene firstScene = engine::SceneManager::GetSceneByPath("scenes/Level");
    journal->Clear();
    levelSystem->ConfigureAndLoadLevel();
    RunUntilLoaded("L1");
    // On a restart the same controller is both the previous and the current one, so it takes down
    // its own content before bringing it up again.
    EXPECT_EQ(levelSystem->PreviousLevelController(), defaultController);
    // Starts at Despawn and so leaves out the window's entries before it. The pool count is 0
    // because this test spawned nothing.
    EXPECT_EQ(From("Despawn"),
              (std::vector<std::string>{"Despawn", "ContentDestroyed", "PoolDespawnAll 0", "CleanMemory",
                                        "LevelUnloaded", "GameSceneUnloaded scenes/Level", "SceneUnloaded scenes/Level",
                                        "GameSceneLoaded scenes/Level", "SceneLoaded scenes/Level", "Spawn L1",
                                        "ContentCreated", "LevelLoaded L1", "Window hidden"}));
    EXPECT_FALSE(firstScene.isLoaded());
    ASSERT_NE(spawnManager->InstantiatedContent(), nullptr);
    // The reference turns false when its object is destroyed, which proves the content was
    // replaced and not reused.
    EXPECT_FALSE(firstContent);
    EXPECT_EQ(journal->Count("ContentCreated"), 1);
}

TEST_F(LevelControllerTest, AMissingLevelSceneLeavesTheWindowShowingAndAnnouncesNothing) {
    RunUntilLoaded("L1");
    // Changed only after L1 is up, so the first load succeeds and the next one fails.
    scenes->gameScenes = {"scenes/Missing"};
    journal->Clear();
    engine::LogCapture log;
    levelSystem->IncreaseLevel();
    levelSystem->ConfigureAndLoadLevel();
    runtime().RunFor(3.0);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "scenes/Missing is not a valid scene!"));
    // The change gets as far as the unload event and stops at the scene. Spawning, the loaded
    // event and the hiding of the window all come later in the order, so none of them happens.
    EXPECT_EQ(journal->Count("LevelUnloaded"), 1);
    EXPECT_EQ(journal->Count("Spawn L2"), 0);
    EXPECT_EQ(journal->Count("LevelLoaded L2"), 0);
    EXPECT_TRUE(orvo::Orvo::GetSystem<orvo::WindowSystem>()->Get<LoadingWindow>()->IsVisible());
}

TEST_F(LevelControllerTest, WithoutSpawnControllersPoolsAreStillEmptied) {
    // Done before the first frame, so even L1 loads without spawn controllers. The window watcher
    // goes too, and spawnManager must not be used after this line.
    engine::DestroyImmediate(&spawnManager->sceneObject());  // takes the probe spawner and the pool too
    // Replaces the fixture's pointer, which referred to the pool just destroyed.
    pool = engine::SceneObject::Create("Pool")->AddComponent<ProbePoolController>();
    RunUntilLoaded("L1");
    journal->Clear();
    levelSystem->ConfigureAndLoadLevel();
    RunUntilLoaded("L1");
    // The pool step does not depend on a spawn controller: it runs once for the restart, with 0
    // because nothing was spawned.
    EXPECT_EQ(journal->Count("PoolDespawnAll 0"), 1);
    EXPECT_EQ(journal->Count("Despawn"), 0);
}

TEST_F(LevelControllerTest, SceneReferenceOfTheFrameworkControllersIsTheLevelScene) {
    EXPECT_EQ(defaultController->SceneReference().ScenePath(), "scenes/Level");
    EXPECT_EQ(bonusController->SceneReference().ScenePath(), "scenes/Level");
    // Setting another path must not change the answer: the scene still comes out as the one SetUp
    // put in the scene system's list.
    defaultController->SetSceneReference(orvo::SceneReference("scenes/Elsewhere"));
    EXPECT_EQ(defaultController->SceneReference().ScenePath(), "scenes/Level");  // the editor field is unused
}

}  // namespace
