// The start-up scene booted headless, every event on the bus and every scene notification
// recorded: the order in which the systems come up, the first level loaded without the loading
// window, and a second level load behind it in the order of a level change.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/addressables/Resources.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/VibrationChangeEvent.h"
#include "framework/content/LoadingWindow.h"
#include "framework/content/SceneSystem.h"
#include "framework/core/AppSystem.h"
#include "framework/gamestates/GameFailedEvent.h"
#include "framework/gamestates/GameInitialEvent.h"
#include "framework/gamestates/GamePausedEvent.h"
#include "framework/gamestates/GamePlayingEndEvent.h"
#include "framework/gamestates/GamePlayingEvent.h"
#include "framework/gamestates/GameReadyEvent.h"
#include "framework/gamestates/GameReadyState.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/input/FirstInputEvent.h"
#include "framework/input/PanBeganEvent.h"
#include "framework/input/PanEndedEvent.h"
#include "framework/input/PanExecutingEvent.h"
#include "framework/input/PointerDownEvent.h"
#include "framework/input/PointerTapEvent.h"
#include "framework/input/PointerUpEvent.h"
#include "framework/levels/CustomLevelController.h"
#include "framework/levels/DefaultLevelController.h"
#include "framework/levels/GamePlayPoolSystem.h"
#include "framework/levels/GameWonEvent.h"
#include "framework/levels/LevelSpawnManager.h"
#include "framework/levels/LevelSystem.h"
#include "framework/levels/LevelTestSupport.h"
#include "framework/levels/WinFXPoolController.h"
#include "framework/save/SaveSystem.h"
#include "framework/startup/BootScene.h"
#include "framework/support/EventJournal.h"
#include "framework/support/ProbeSystem.h"
#include "framework/support/StateWindowTemplates.h"
#include "framework/ui/GameFailedWindow.h"
#include "framework/ui/GameFailedWindowPreAppearEvent.h"
#include "framework/ui/GameWonWindow.h"
#include "framework/ui/GameWonWindowPreAppearEvent.h"
#include "framework/ui/MainMenuWindow.h"
#include "framework/windows/BaseWindow.h"
#include "framework/windows/WindowSystem.h"

namespace {

using orvo::Orvo;
using testing_support::EventJournal;

// Every event record class of the framework (game states, state windows, touch input, vibration),
// on top of the scene and level events.
class BootJournal : public EventJournal {
public:
    // The base constructor has already run Join, but its virtual call to JoinMore reached the
    // empty base version, so this class registers its own handlers here. The two scene
    // notifications do not come over the event bus; each is taken with a listener whose id is kept
    // for the destructor.
    BootJournal() {
        JoinMore();
        _loaded = engine::SceneManager::AddSceneLoaded([this](engine::Scene s) { Note("notify loaded " + s.path()); });
        _unloaded =
            engine::SceneManager::AddSceneUnloaded([this](engine::Scene s) { Note("notify unloaded " + s.path()); });
    }
    // Takes back this class's handlers while its part of the object still exists: by the time the
    // base destructor calls LeaveMore, that call reaches the empty base version. The two listeners
    // capture this, so they must go as well, or a later scene load would call into a dead journal.
    ~BootJournal() override {
        LeaveMore();
        engine::SceneManager::RemoveListener(_loaded);
        engine::SceneManager::RemoveListener(_unloaded);
    }

    void OnGameInitial(const orvo::GameInitialEvent&) { Note("GameInitial"); }
    void OnGameReady(const orvo::GameReadyEvent&) { Note("GameReady"); }
    void OnGamePlaying(const orvo::GamePlayingEvent&) { Note("GamePlaying"); }
    void OnGamePlayingEnd(const orvo::GamePlayingEndEvent&) { Note("GamePlayingEnd"); }
    void OnGamePaused(const orvo::GamePausedEvent&) { Note("GamePaused"); }
    void OnGameWon(const orvo::GameWonEvent&) { Note("GameWon"); }
    void OnGameFailed(const orvo::GameFailedEvent&) { Note("GameFailed"); }
    void OnWonWindow(const orvo::GameWonWindowPreAppearEvent&) { Note("GameWonWindowPreAppear"); }
    void OnFailedWindow(const orvo::GameFailedWindowPreAppearEvent&) { Note("GameFailedWindowPreAppear"); }
    void OnPointerDown(const orvo::PointerDownEvent&) { Note("PointerDown"); }
    void OnPointerUp(const orvo::PointerUpEvent&) { Note("PointerUp"); }
    void OnPointerTap(const orvo::PointerTapEvent&) { Note("PointerTap"); }
    void OnPanBegan(const orvo::PanBeganEvent&) { Note("PanBegan"); }
    void OnPanExecuting(const orvo::PanExecutingEvent&) { Note("PanExecuting"); }
    void OnPanEnded(const orvo::PanEndedEvent&) { Note("PanEnded"); }
    void OnFirstInput(const orvo::FirstInputEvent&) { Note("FirstInput"); }
    void OnVibrationChange(const orvo::VibrationChangeEvent&) { Note("VibrationChange"); }

protected:
    // Runs from this constructor and again on each Rejoin. The list must match the one in
    // LeaveMore: a handler named only here would still be registered once the journal is gone.
    void JoinMore() override {
        Listen<&BootJournal::OnGameInitial, &BootJournal::OnGameReady, &BootJournal::OnGamePlaying,
               &BootJournal::OnGamePlayingEnd, &BootJournal::OnGamePaused, &BootJournal::OnGameWon,
               &BootJournal::OnGameFailed, &BootJournal::OnWonWindow, &BootJournal::OnFailedWindow,
               &BootJournal::OnPointerDown, &BootJournal::OnPointerUp, &BootJournal::OnPointerTap,
               &BootJournal::OnPanBegan, &BootJournal::OnPanExecuting, &BootJournal::OnPanEnded,
               &BootJournal::OnFirstInput, &BootJournal::OnVibrationChange>();
    }
    void LeaveMore() override {
        Unlisten<&BootJournal::OnGameInitial, &BootJournal::OnGameReady, &BootJournal::OnGamePlaying,
                 &BootJournal::OnGamePlayingEnd, &BootJournal::OnGamePaused, &BootJournal::OnGameWon,
                 &BootJournal::OnGameFailed, &BootJournal::OnWonWindow, &BootJournal::OnFailedWindow,
                 &BootJournal::OnPointerDown, &BootJournal::OnPointerUp, &BootJournal::OnPointerTap,
                 &BootJournal::OnPanBegan, &BootJournal::OnPanExecuting, &BootJournal::OnPanEnded,
                 &BootJournal::OnFirstInput, &BootJournal::OnVibrationChange>();
    }

private:
    // Ids of the two scene listeners. Rejoin leaves them alone, so the notifications keep the
    // place they got at construction while the event handlers move to the front.
    int _loaded = 0;
    int _unloaded = 0;
};

// The way from components and static callbacks, which get no reference to the fixture, to the
// running test's journal. SetUp sets it before a scene is loaded, and TearDown clears it again.
BootJournal* gJournal = nullptr;

// Notes the level content's life and the loading window's changes, late in each frame.
class ContentMarker : public engine::Component {
public:
    void OnCreate() override { gJournal->Note("ContentCreated"); }
    // Content still alive at the end of a test can be destroyed after TearDown has cleared
    // gJournal, hence the check here. OnCreate needs none, as content is made while a test is
    // running.
    void OnDestroy() override {
        if (gJournal) gJournal->Note("ContentDestroyed");
    }
};

class LoadingWindowWatcher : public engine::Component {
public:
    // Compares the window's state with that of the previous frame and notes only changes, so a
    // window that stays visible for 60 frames gives one line. Get returns null until the window
    // has been created, and then the remembered values stay as they are.
    void OnLateUpdate() override {
        auto* windows = Orvo::GetSystem<orvo::WindowSystem>();
        orvo::LoadingWindow* window = windows ? windows->Get<orvo::LoadingWindow>() : nullptr;
        if (!window) return;
        // Only the start of appearing is noted. Its end shows as the visible line, and when both
        // fall in one frame, appearing is written first.
        if (window->IsAppearing() && !appearing) gJournal->Note("LoadingWindow appearing");
        if (window->IsVisible() != visible)
            gJournal->Note(window->IsVisible() ? "LoadingWindow visible" : "LoadingWindow hidden");
        appearing = window->IsAppearing();
        visible = window->IsVisible();
    }
    bool appearing = false;
    // Starts as false, so a window that is created but never shown writes no line at all; the
    // first test counts on that.
    bool visible = false;
};

// What the systems below execution order 0 had done when the first system of order 0 came up.
struct EarlyState {
    // A flag that stays false means the system was missing or not yet initialized. For the two
    // numbers, -1 means the system was not found, and 0 is also what remains when the probe's hook
    // never ran.
    bool appUp = false, saveUp = false, gameStatesUp = false, levelsUp = false, scenesUp = false;
    int levelIndex = 0;
    int gamesWon = 0;
};
EarlyState gEarly;

// Prepares a program that has been run before: a save file at level 3, ten levels with the same
// content, and a registered boot scene with a watcher and a probe in it. Nothing is loaded until a
// test calls Boot, so a test body sees the start-up from its first step.
class BootTest : public probe::SystemsTest {
protected:
    // The base SetUp comes first because it makes the fresh world and clears the probe hooks. The
    // journal follows, so that it is listening before a system exists and also hears what is sent
    // during the scene load.
    void SetUp() override {
        SystemsTest::SetUp();
        journal = std::make_unique<BootJournal>();
        gJournal = journal.get();
        gEarly = {};
        // Frees nothing and reports 0. It is there to mark in the journal the moment at which
        // unused resources are released.
        engine::Resources::AddUnusedReleaser([] {
            gJournal->Note("CleanMemory");
            return size_t{0};
        });

        // An earlier run left this save file.
        orvo::SaveData saved;
        // The number is used as an index into the level list: 3 leads to levels->Levels[3], whose
        // id is L3. A win then moves it to 4, which the ten levels still cover.
        saved.Set("Orvo.Level.CurrentLevelNumber", 3);
        saved.Set("Orvo.Level.HighestLevelNumber", 3);
        saved.Set("Orvo.Game.GamesWon", 2);
        // The encoding must be the one given to boot.appSettings.saveFormat below. SeedSaveFile
        // would write JSON if the argument were left out.
        SeedSaveFile(saved, orvo::SaveFormat::Binary);

        levels = level_test::MakeLevels(10);
        // One template serves all the levels. Each time a level's content is built or taken down,
        // its ContentMarker writes a line, which places the content's life among the events.
        engine::Template content =
            engine::Template::Make<orvo::CustomLevelController>("House", [](engine::SceneObject& root) {
                root.AddComponent<orvo::CustomLevelController>();
                root.AddComponent<ContentMarker>();
            });
        // The cast is unchecked, so each record that MakeLevels returns has to be a LevelData.
        for (auto& level : levels->Levels) static_cast<orvo::LevelData&>(*level).LevelController = content;

        orvo::BootSceneSettings boot;
        boot.appSettings.saveFormat = orvo::SaveFormat::Binary;
        boot.allLevels = levels;
        boot.levelSceneBuilder = [](engine::Scene) { engine::SceneObject::Create("LevelEntry"); };
        boot.windowTemplates = state_windows::All();
        // Both extra objects live in the boot scene, which stays loaded when the level scene is
        // exchanged. That is why the watcher still reports during the second level load.
        boot.addToBootScene = [](engine::Scene) {
            engine::SceneObject::Create("Watcher")->AddComponent<LoadingWindowWatcher>();
            auto* probeSystem = engine::SceneObject::Create("Probe")->AddComponent<probe::Probe<1>>();
            (void)probeSystem;
            // The hook is a static of Probe<1>, shared by its instances, and has to be set before
            // the probe's SetDefaults runs; otherwise gEarly would keep its zeros. ClearProbes
            // removes it between tests.
            probe::Probe<1>::onSetDefaults = [](probe::Probe<1>&) {
                // Tells a running system from one that merely exists: a null pointer and a system
                // that is not initialized both give false.
                auto up = [](auto* system) { return system && system->IsInitialized(); };
                gEarly.appUp = up(engine::FindObjectOfType<orvo::AppSystem>());
                gEarly.saveUp = up(engine::FindObjectOfType<orvo::SaveSystem>());
                gEarly.gameStatesUp = up(engine::FindObjectOfType<orvo::GameStateSystem>());
                auto* levelSystem = engine::FindObjectOfType<orvo::LevelSystem>();
                gEarly.levelsUp = up(levelSystem);
                gEarly.scenesUp = up(engine::FindObjectOfType<orvo::SceneSystem>());
                gEarly.levelIndex = levelSystem ? levelSystem->CurrentLevelNumber() : -1;
                auto* gameStates = engine::FindObjectOfType<orvo::GameStateSystem>();
                gEarly.gamesWon = gameStates ? gameStates->GamesWon() : -1;
            };
        };
        // Only registers the scene under its path. The builders above run when Boot loads it.
        orvo::RegisterBootScene(boot);
    }
    // The journal goes first, taking its handlers off the bus while the world still stands. The
    // pointer is cleared before the base tears down, so that content destroyed there finds null
    // and not a deleted journal.
    void TearDown() override {
        journal.reset();
        gJournal = nullptr;
        SystemsTest::TearDown();
    }

    // Loads the boot scene, then puts the journal above the systems' own handlers so each event is
    // noted before the events its handlers send.
    void Boot() {
        // The scene is complete when this call returns, without a frame in between, but the
        // systems' handlers registered during the load are now newer than the journal's. Rejoin
        // puts the journal in front again and keeps the lines noted so far.
        engine::SceneManager::LoadScene(orvo::BootSceneSettings::BOOT_SCENE);
        journal->Rejoin();
    }
    // Waits for a new LevelLoaded line, not just any: the count before the wait is the mark to
    // beat, so a level loaded earlier under the same id does not end it at once. The limit is 5
    // seconds. A failed ASSERT leaves this helper only, and the calling test goes on.
    void RunUntilLoaded(const std::string& id) {
        const int before = journal->Count("LevelLoaded " + id);
        ASSERT_TRUE(runtime().RunUntil([&] { return journal->Count("LevelLoaded " + id) > before; }, 5.0)) << id;
        // The events after LevelLoaded, such as GameReady and the hiding of the loading window,
        // need more time, so one further second runs before the test compares anything.
        runtime().RunFor(1.0);
    }

    std::unique_ptr<BootJournal> journal;
    // Shared with the boot settings, so a test can compare the level system's current level with
    // an entry of this list by pointer.
    std::shared_ptr<orvo::AllLevels> levels;
};

// Checks three moments: right after the scene load with no frame run, after one frame, and after
// the first level has settled. The expected lists are complete, so an additional event or a
// changed order fails the test.
TEST_F(BootTest, SystemsComeUpInStartUpOrderAndTheFirstLevelLoadsWithoutTheWindow) {
    Boot();
    // Before any frame: the whole scene is up, the initial state entered, its window on its way.
    EXPECT_TRUE(gEarly.appUp && gEarly.saveUp && gEarly.gameStatesUp && gEarly.levelsUp);
    EXPECT_FALSE(gEarly.scenesUp);  // the scene system comes last
    // The saved values were in place before the systems after the save store loaded theirs: the
    // store read the file in the binary encoding the application settings name, so the
    // application system was up before the store read.
    EXPECT_EQ(gEarly.levelIndex, 3);
    // The seeded value. Defaults here would mean that the game state system had loaded before the
    // save store had its data.
    EXPECT_EQ(gEarly.gamesWon, 2);
    // The savables are listed in the order in which the save system met them, so their object
    // names give the start-up order. The cast passes over savables that are not components, as
    // those have no object name.
    std::vector<std::string> order;
    for (orvo::ISavable* savable : orvo::SaveSystem::Savables())
        if (auto* component = dynamic_cast<engine::Component*>(savable)) order.push_back(component->name());
    // The save system is met first: the application system's defaults pulled it in. The window
    // system came with the initial state's window, the camera system with the sound system's
    // source (placed under the main camera).
    EXPECT_EQ(order, (std::vector<std::string>{
                         "SaveSystem", "AppSystem", "GameStateSystem", "WindowSystem", "LevelSystem", "TutorialSystem",
                         "GamePlayPoolSystem", "InputSystem", "VibrationSystem", "SoundSystem", "CameraSystem",
                         "MusicSystem", "PopUpSystem", "TimeScaleSystem", "AddressablesSystem", "FrameworkSystem",
                         "RemoteConfigurationSystem", "Probe", "SceneSystem"}));
    // The initial state is entered while the scene is still loading, so its event precedes both
    // loaded lines. The engine's own notification comes before the framework's event for the same
    // scene.
    EXPECT_EQ(journal->Texts(),
              (std::vector<std::string>{"GameInitial", "notify loaded scenes/Boot", "SceneLoaded scenes/Boot"}));
    auto* windows = Orvo::GetSystem<orvo::WindowSystem>();
    ASSERT_NE(windows->Get<orvo::MainMenuWindow>(), nullptr);
    EXPECT_TRUE(windows->Get<orvo::MainMenuWindow>()->IsAppearing());
    // The loading window does not exist yet; it is created later, for the first level load.
    EXPECT_EQ(windows->Get<orvo::LoadingWindow>(), nullptr);

    runtime().Step();
    EXPECT_EQ(journal->Texts().size(), 3u);  // the level load was asked for at the end of frame 1
    RunUntilLoaded("L3");
    // LevelUnloaded is sent although no level was there before. No scene is unloaded, no content
    // destroyed, and no LoadingWindow line appears, which shows that the window never became
    // visible.
    EXPECT_EQ(
        journal->Texts(),
        (std::vector<std::string>{"GameInitial", "notify loaded scenes/Boot", "SceneLoaded scenes/Boot", "CleanMemory",
                                  "LevelUnloaded", "notify loaded scenes/Level", "GameSceneLoaded scenes/Level",
                                  "SceneLoaded scenes/Level", "ContentCreated", "LevelLoaded L3", "GameReady"}));
    // The request came at the end of frame 1, so the first work of the load falls in frame 2.
    EXPECT_EQ(journal->FrameOf("CleanMemory"), 2);
    // The content gets one whole frame between its creation and the event that announces the
    // level.
    EXPECT_EQ(journal->FrameOf("LevelLoaded L3"), journal->FrameOf("ContentCreated") + 1);

    // The loading window covered the start and was never shown; the first level hid it.
    orvo::LoadingWindow* loading = windows->Get<orvo::LoadingWindow>();
    // In contrast to the check right after boot, the window now exists: it took part in the load
    // without being seen.
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->IsVisible());
    EXPECT_FLOAT_EQ(loading->CanvasGroup()->alpha(), 0.0f);
    // Ready now; the main menu was hidden and put away.
    auto* gameStates = Orvo::GetSystem<orvo::GameStateSystem>();
    EXPECT_NE(dynamic_cast<orvo::GameReadyState*>(gameStates->CurrentGameState()), nullptr);
    // Get still finds the menu, so the window was kept and its object only switched off.
    EXPECT_FALSE(windows->Get<orvo::MainMenuWindow>()->sceneObject().activeSelf());
    auto* levelSystem = Orvo::GetSystem<orvo::LevelSystem>();
    EXPECT_EQ(levelSystem->CurrentLevel(), levels->Levels[3]);
    // The current controller is the one that carries out the load. The CustomLevelController in
    // the level's template is the content it brings in, a different object.
    EXPECT_NE(dynamic_cast<orvo::DefaultLevelController*>(levelSystem->CurrentLevelController()), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().path(), "scenes/Level");
    // The boot scene is still loaded, yet the scene system does not list it among its active
    // scenes.
    EXPECT_EQ(Orvo::GetSystem<orvo::SceneSystem>()->ActiveScenes(), (std::vector<std::string>{"scenes/Level"}));
}

// Plays the seeded level to a win, then loads the next one. The journal is cleared before each
// part, so each expected list covers that part alone.
TEST_F(BootTest, TheNextLevelLoadsBehindTheWindowInTheOrderOfALevelChange) {
    Boot();
    RunUntilLoaded("L3");
    auto* levelSystem = Orvo::GetSystem<orvo::LevelSystem>();
    auto* gameStates = Orvo::GetSystem<orvo::GameStateSystem>();
    journal->Clear();
    // The game has to be playing before it can be won here: the win first ends the playing state,
    // so GamePlayingEnd stands between GamePlaying and GameWon.
    gameStates->StartGame();
    gameStates->WinGame();
    runtime().RunFor(1.0);
    EXPECT_EQ(journal->Texts(),
              (std::vector<std::string>{"GamePlaying", "GamePlayingEnd", "GameWon", "GameWonWindowPreAppear"}));
    // The win alone raises both numbers from 3 to 4. It loads nothing: the list above has no
    // LevelLoaded line.
    EXPECT_EQ(levelSystem->CurrentLevelNumber(), 4);
    EXPECT_EQ(levelSystem->HighestLevelNumber(), 4);
    journal->Clear();

    // Loads the level of the current number, now 4. The call only starts the load, so the count
    // RunUntilLoaded takes afterwards is still 0 and the wait ends with the first L4 line.
    levelSystem->ConfigureAndLoadLevel();
    RunUntilLoaded("L4");
    // The old content goes first, then the memory is cleaned, the level reported as unloaded and
    // its scene closed; only then does the new scene open under the same path. The window is
    // hidden last, after GameReady.
    EXPECT_EQ(
        journal->Texts(),
        (std::vector<std::string>{"LoadingWindow appearing", "LoadingWindow visible", "ContentDestroyed", "CleanMemory",
                                  "LevelUnloaded", "notify unloaded scenes/Level", "GameSceneUnloaded scenes/Level",
                                  "SceneUnloaded scenes/Level", "notify loaded scenes/Level",
                                  "GameSceneLoaded scenes/Level", "SceneLoaded scenes/Level", "ContentCreated",
                                  "LevelLoaded L4", "GameReady", "LoadingWindow hidden"}));
    // The window's fade in took its 0.3 s before anything was taken down.
    EXPECT_GE(journal->FrameOf("LoadingWindow visible") - journal->FrameOf("LoadingWindow appearing"), 18);
    // Strictly later: at least one frame passes between the end of the level and the unloading of
    // its scene.
    EXPECT_GT(journal->FrameOf("notify unloaded scenes/Level"), journal->FrameOf("LevelUnloaded"));
    EXPECT_EQ(journal->Count("LevelUnloaded"), 1);
    // One controller is left, the new level's. Two would mean that the old content had outlived
    // its scene.
    EXPECT_EQ(engine::FindObjectsOfType<orvo::CustomLevelController>().size(), 1u);
    EXPECT_NE(dynamic_cast<orvo::GameReadyState*>(gameStates->CurrentGameState()), nullptr);
}

}  // namespace

namespace {

// Adds nothing to its base. Being a type of its own is enough for the dynamic_cast below to tell
// it from the framework's default controller.
class GameLevelController : public orvo::DefaultLevelController {};

// Builds on the plain world fixture: no journal, no probe and no seeded save file. Each test fills
// in its own settings and loads the boot scene itself.
class BootSettingsTest : public testing_support::WorldTest {};

TEST_F(BootSettingsTest, TheGameAddsItsControllersObjectsAndLevelScene) {
    // Makes the class known by name, so that the text in the level's ClassTypeReference can lead
    // to it. The two names must agree.
    orvo::ClassTypeReference::Register<GameLevelController>("game");
    auto levels = level_test::MakeLevels(9);
    // Only this level names the game's controller. Without a save file the game starts at number
    // 1, so the controller check further down also shows that this level was the one loaded.
    levels->Levels[1]->levelControllerType = orvo::ClassTypeReference("GameLevelController");
    // Registered by the game before the boot scene: kept.
    engine::SceneManager::AddToBuild("scenes/Level", [](engine::Scene) { engine::SceneObject::Create("PuzzleEntry"); });
    orvo::BootSceneSettings boot;
    boot.allLevels = levels;
    // The controller sits on a child object of the level system, which is passed in for that
    // purpose.
    boot.addLevelControllers = [](engine::SceneObject& levelSystem) {
        engine::SceneObject::Create("GameLevelController", &levelSystem.transform())
            ->AddComponent<GameLevelController>();
    };
    boot.addToBootScene = [](engine::Scene) { engine::SceneObject::Create("GameSpawner"); };
    boot.winFxTemplate = engine::Template::Make<engine::ParticleEffect>(
        "WinFx", [](engine::SceneObject& root) { root.AddComponent<engine::ParticleEffect>(); });
    orvo::RegisterBootScene(boot);
    engine::Scene bootScene = engine::SceneManager::LoadScene("scenes/Boot");
    ASSERT_TRUE(bootScene.isLoaded());
    bool found = false;
    // Goes through all the roots; the framework's own objects are among them, so the game's may
    // stand at any position.
    for (engine::SceneObject* root : bootScene.GetRootObjects()) found |= root->name() == "GameSpawner";
    EXPECT_TRUE(found);
    // The game's win effect template gave the pool system a pool manager of this class.
    EXPECT_NE(Orvo::GetSystem<orvo::GamePlayPoolSystem>()->GetPoolManager<orvo::WinFXPoolController>(), nullptr);

    auto* levelSystem = Orvo::GetSystem<orvo::LevelSystem>();
    // A current level can be set before its scene is open, so a further second runs before the
    // controller and the scene are checked.
    ASSERT_TRUE(runtime().RunUntil([&] { return levelSystem->CurrentLevel() != nullptr; }, 2.0));
    runtime().RunFor(1.0);
    EXPECT_NE(dynamic_cast<GameLevelController*>(levelSystem->CurrentLevelController()), nullptr);
    EXPECT_TRUE(Orvo::GetSystem<orvo::SceneSystem>()->IsSceneOpen("scenes/Level"));
    bool entry = false;
    // The entry object comes from the game's own scene builder. Finding it shows that registering
    // the boot scene did not replace a level scene already in the build.
    for (engine::SceneObject* root : engine::SceneManager::GetSceneByPath("scenes/Level").GetRootObjects())
        entry |= root->name() == "PuzzleEntry";
    EXPECT_TRUE(entry);
}

TEST_F(BootSettingsTest, WithoutALevelSceneAnEmptyOneStandsIn) {
    orvo::BootSceneSettings boot;
    boot.allLevels = level_test::MakeLevels(9);
    orvo::RegisterBootScene(boot);
    // Checked before anything is loaded: registering the boot scene already puts the level scene's
    // path in the build. The iterators come from separate calls, so BuildPaths has to give the
    // same container each time.
    EXPECT_NE(
        std::find(engine::SceneManager::BuildPaths().begin(), engine::SceneManager::BuildPaths().end(), "scenes/Level"),
        engine::SceneManager::BuildPaths().end());
    engine::SceneManager::LoadScene("scenes/Boot");
    ASSERT_TRUE(
        runtime().RunUntil([] { return Orvo::GetSystem<orvo::SceneSystem>()->IsSceneOpen("scenes/Level"); }, 2.0));
    EXPECT_EQ(engine::SceneManager::GetSceneByPath("scenes/Level").rootCount(), 0);
}

}  // namespace

namespace {

// Empty as well; it lets the test ask for the framework's class and receive a window made from a
// derived one.
class OwnLoadingWindow : public orvo::LoadingWindow {};

// A game's won card of the framework's class, and a loading window of a class of its own.
TEST_F(BootSettingsTest, TheGamesWindowTemplatesWinOverTheFrameworksForTheSameClass) {
    orvo::BootSceneSettings boot;
    boot.allLevels = level_test::MakeLevels(9);
    // Made for exactly the framework's class, so it competes with the framework's template for
    // GameWonWindow. The object's name is what tells the two apart afterwards.
    boot.windowTemplates.push_back(engine::Template::Make<orvo::GameWonWindow, engine::ui::RectTransform>(
        "OwnWonWindow", [](engine::SceneObject& root) {
            root.AddComponent<engine::ui::CanvasGroup>();
            root.AddComponent<orvo::GameWonWindow>();
        }));
    boot.windowTemplates.push_back(engine::Template::Make<OwnLoadingWindow, engine::ui::RectTransform>(
        "OwnLoadingWindow", [](engine::SceneObject& root) {
            root.AddComponent<engine::ui::CanvasGroup>();
            root.AddComponent<OwnLoadingWindow>();
        }));
    orvo::RegisterBootScene(boot);
    engine::SceneManager::LoadScene("scenes/Boot");
    auto* windows = Orvo::GetSystem<orvo::WindowSystem>();

    // Both windows are made while the table is filled, one by Create and one by ForceGet. The
    // second is asked for as LoadingWindow, although its template was registered for
    // OwnLoadingWindow.
    const struct {
        orvo::IWindow* made;
        const char* name;
    } cases[] = {{windows->Create<orvo::GameWonWindow>(), "OwnWonWindow"},
                 {windows->ForceGet<orvo::LoadingWindow>(), "OwnLoadingWindow"}};
    for (const auto& c : cases) {
        // The cast gives null for a window that was not made as well as for one of another base,
        // so the assertion has to come before the name is read.
        auto* window = dynamic_cast<orvo::BaseWindow*>(c.made);
        ASSERT_NE(window, nullptr) << c.name;
        EXPECT_EQ(window->sceneObject().name(), c.name);
    }
}

}  // namespace
