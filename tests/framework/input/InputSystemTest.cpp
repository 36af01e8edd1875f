// Scripted fingers through the gesture service into the input system's events: their order in a
// frame, the user-interface filter with a real button under the finger, the level gate and the
// first input of each level.
#include "framework/input/InputSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Gestures.h"
#include "engine/input/ScriptedFingerSource.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/gamestates/GamePlayingEvent.h"
#include "framework/gamestates/GameStateSystem.h"
#include "framework/input/FirstInputEvent.h"
#include "framework/input/PanBeganEvent.h"
#include "framework/input/PanEndedEvent.h"
#include "framework/input/PanExecutingEvent.h"
#include "framework/input/PointerDownEvent.h"
#include "framework/input/PointerTapEvent.h"
#include "framework/input/PointerUpEvent.h"
#include "framework/levels/LevelLoadedEvent.h"
#include "framework/levels/LevelUnloadedEvent.h"
#include "framework/support/ProbeSystem.h"
#include "framework/support/StateWindowTemplates.h"
#include "framework/windows/WindowSystem.h"

namespace {

using orvo::InputSystem;
using orvo::Orvo;
using Strings = std::vector<std::string>;

// Every input event as "Kind:finger@frame", in arrival order.
struct Recorder {
    Strings log;
    // Copies, so they can be read after the event is gone. Indices do not line up with log,
    // because "First" and "Playing" add a log entry but no finger.
    std::vector<engine::Finger> fingers;  // of the entries that carry one
    std::vector<glm::vec2> panMoves;

    // A null finger marks an event without one: finger 0 in frame 12 gives "Down:0@12", while the
    // first input gives just "First@12".
    void Note(const char* kind, const engine::Finger* finger) {
        std::string entry = kind;
        if (finger) {
            entry += ":" + std::to_string(finger->index);
            fingers.push_back(*finger);
        }
        // The frame is read when the handler runs, so an event delivered a frame late shows up as
        // a different entry.
        log.push_back(entry + "@" + std::to_string(engine::Time::frameCount()));
    }
    void OnDown(const orvo::PointerDownEvent& e) { Note("Down", &e.finger); }
    void OnUp(const orvo::PointerUpEvent& e) { Note("Up", &e.finger); }
    void OnTap(const orvo::PointerTapEvent& e) { Note("Tap", &e.finger); }
    void OnPanBegan(const orvo::PanBeganEvent& e) { Note("PanBegan", &e.finger); }
    void OnPanExecuting(const orvo::PanExecutingEvent& e) {
        Note("Pan", &e.finger);
        // One value for each "Pan" entry, in the same order, taken from all fingers alike.
        panMoves.push_back(e.finger.scaledDelta);
    }
    void OnPanEnded(const orvo::PanEndedEvent& e) { Note("PanEnded", &e.finger); }
    void OnFirstInput(const orvo::FirstInputEvent&) { Note("First", nullptr); }
    void OnPlaying(const orvo::GamePlayingEvent&) { Note("Playing", nullptr); }

    // Registering and unregistering share this one list, so a handler added here is also removed
    // again.
    template <bool Register>
    void Listen() {
        Each<Register, &Recorder::OnDown, &Recorder::OnUp, &Recorder::OnTap, &Recorder::OnPanBegan,
             &Recorder::OnPanExecuting, &Recorder::OnPanEnded, &Recorder::OnFirstInput, &Recorder::OnPlaying>();
    }
    template <bool Register, auto... Methods>
    void Each() {
        // The branch is chosen at compile time, and the fold over the comma operator runs from
        // left to right, so handlers are registered in the order Listen names them.
        if constexpr (Register)
            (orvo::EventManager::RegisterHandler<Methods>(this), ...);
        else
            (orvo::EventManager::UnregisterHandler<Methods>(this), ...);
    }
};

class InputSystemTest : public probe::SystemsTest {
protected:
    // The window templates go in before the state system is fetched, so its state windows can be
    // found. The recorder starts to listen last, when the systems under test are there.
    void SetUp() override {
        SystemsTest::SetUp();
        fingers = std::make_shared<engine::ScriptedFingerSource>();
        engine::Gestures::SetSource(fingers);
        state_windows::AddTo(*Orvo::GetSystem<orvo::WindowSystem>());
        game = Orvo::GetSystem<orvo::GameStateSystem>();
        input = Orvo::GetSystem<InputSystem>();
        recorder.Listen<true>();
    }
    void TearDown() override {
        // The recorder is a member and outlives TearDown, so it stops listening first and hears
        // nothing of the world being taken down.
        recorder.Listen<false>();
        SystemsTest::TearDown();
    }

    // Every loaded level makes the game ready again and opens input.
    static void LoadLevel() { orvo::LevelLoadedEvent::Create(nullptr).Send(); }
    // Closes input again: IsEnabled turns false and scripted fingers no longer lead to events.
    static void UnloadLevel() { orvo::LevelUnloadedEvent::Create().Send(); }

    // The frame the next RunFrames step will be.
    static std::string Next(int plus = 0) { return "@" + std::to_string(engine::Time::frameCount() + 1 + plus); }

    // A button over the middle of the screen, on an overlay canvas.
    engine::ui::Button* MakeButton() {
        engine::SceneObject* canvasObject = engine::SceneObject::Create<engine::ui::RectTransform>("Canvas");
        canvasObject->AddComponent<engine::ui::Canvas>();
        engine::SceneObject* object =
            engine::SceneObject::Create<engine::ui::RectTransform>("Button", &canvasObject->transform());
        // A square of 300 around the screen centre contains kScreenCentre and stays well clear of
        // kBoard, which shares its x but lies at y 300 instead of 960.
        engine::ui::RectOf(*object).SetSizeDelta({300, 300});
        object->AddComponent<engine::ui::Image>();
        auto* button = object->AddComponent<engine::ui::Button>();
        // The listener writes to the fixture, so clicks adds up over all touches of a test.
        button->onClick.AddListener([this] { ++clicks; });
        return button;
    }

    std::shared_ptr<engine::ScriptedFingerSource> fingers;
    orvo::GameStateSystem* game = nullptr;
    InputSystem* input = nullptr;
    Recorder recorder;
    int clicks = 0;
    // A touch here meets no interface even when MakeButton has been called; a touch at
    // kScreenCentre lands on that button.
    static constexpr glm::vec2 kBoard{540, 300};
    static constexpr glm::vec2 kScreenCentre{540, 960};
};

TEST_F(InputSystemTest, ATapSendsTheDownThenTapPanUpAndPanEndInItsReleaseFrame) {
    LoadLevel();
    // These must be worked out before the frames run, since Next counts from the current frame: at
    // frame 5, press is "@6" and release is "@7".
    const std::string press = Next(), release = Next(1);
    fingers->Tap(0, kBoard);
    // The tap takes two frames. The third would reveal an event sent late, because the whole log
    // is compared.
    runtime().RunFrames(3);
    EXPECT_EQ(recorder.log,
              (Strings{"First" + press, "Playing" + press, "Down:0" + press, "PanBegan:0" + press, "Pan:0" + press,
                       "Tap:0" + release, "Pan:0" + release, "Up:0" + release, "PanEnded:0" + release}));
    EXPECT_FALSE(input->IsDragActive());
    EXPECT_EQ(recorder.fingers.front().screenPosition, kBoard);
}

TEST_F(InputSystemTest, ADragReportsEveryFrameWithItsScaledMovement) {
    LoadLevel();
    // 300 pixels in 3 steps give 100 a frame. The press and release frames report a pan without
    // movement, so five pans carry 0, 100, 100, 100 and 0. Six frames leave one spare to show a
    // pan that fails to stop.
    fingers->Drag(0, {100, 100}, {100, 400}, 3);
    runtime().RunFrames(6);
    Strings kinds;
    for (const std::string& entry : recorder.log) kinds.push_back(entry.substr(0, entry.find('@')));
    std::vector<float> moves;
    for (glm::vec2 move : recorder.panMoves) moves.push_back(move.y);
    EXPECT_EQ(kinds, (Strings{"First", "Playing", "Down:0", "PanBegan:0", "Pan:0", "Pan:0", "Pan:0", "Pan:0", "Pan:0",
                              "Up:0", "PanEnded:0"}));
    EXPECT_EQ(moves, (std::vector<float>{0, 100, 100, 100, 0}));
}

// Only the beginning of the touch is filtered. Its press, tap and pan events are held back, but
// the release still goes out, so a listener must be ready for an "Up" that had no "Down".
TEST_F(InputSystemTest, ATouchThatBeginsOnAButtonOnlyReportsItsReleaseAndClicksTheButton) {
    MakeButton();
    LoadLevel();
    const std::string release = Next(1);
    fingers->Tap(0, kScreenCentre);
    runtime().RunFrames(3);
    EXPECT_EQ(recorder.log, (Strings{"Up:0" + release}));
    // The log's single entry is the release, so front() is the finger as it was lifted, still
    // marked as an interface touch.
    EXPECT_TRUE(recorder.fingers.front().isOverGui);
    EXPECT_EQ(clicks, 1);
    // The button touch has not used up the first input, so a later touch on the board can still
    // start the level.
    EXPECT_FALSE(input->IsFirstInputGiven());

    // A drag that starts on the button stays a button touch when it leaves it.
    recorder.log.clear();
    // Finger 1 goes down on the button and is lifted at kBoard. Where it began decides the filter,
    // so again only the release is reported. The lift is off the button, so clicks stays at 1.
    fingers->Drag(1, kScreenCentre, kBoard, 4);
    runtime().RunFrames(7);
    ASSERT_EQ(recorder.log.size(), 1u);
    // The first five characters are kind and finger, "Up:1@"; the frame number after them is of no
    // interest here.
    EXPECT_EQ(recorder.log[0].substr(0, 5), "Up:1@");
    EXPECT_EQ(clicks, 1);
}

// "First", "Playing" and "Down:0" entries of the log, frames dropped.
Strings Starts(const Strings& log) {
    Strings out;
    for (const std::string& entry : log) {
        const std::string kind = entry.substr(0, entry.find('@'));
        // Only finger 0 counts as a start, and the order of arrival is kept. An entry "Down:0@7"
        // becomes "Down:0", while "Down:1@7" and the pan entries are dropped.
        if (kind == "First" || kind == "Playing" || kind == "Down:0") out.push_back(kind);
    }
    return out;
}

// The first input is handled before the pointer-down of the same touch, so a listener of
// PointerDownEvent can rely on the game already playing.
TEST_F(InputSystemTest, TheFirstTouchOfEachLevelStartsPlayBeforeItsPointerDown) {
    LoadLevel();
    EXPECT_FALSE(game->IsGamePlaying());
    fingers->Tap(0, kBoard);
    fingers->Tap(0, kBoard);
    // Enough frames for both taps. The second gives a "Down:0" of its own but no second "First" or
    // "Playing".
    runtime().RunFrames(5);
    // Play has started (the playing state's event went out) before the pointer-down; the second
    // touch starts nothing.
    EXPECT_EQ(Starts(recorder.log), (Strings{"First", "Playing", "Down:0", "Down:0"}));
    EXPECT_TRUE(game->IsGamePlaying());
    EXPECT_EQ(game->GamesStarted(), 1);
    EXPECT_TRUE(input->IsFirstInputGiven());

    LoadLevel();  // every level starts with a first input of its own
    // Loading anew, without an unload in between, is enough to clear the first input and to leave
    // the playing state.
    EXPECT_FALSE(input->IsFirstInputGiven());
    EXPECT_FALSE(game->IsGamePlaying());
    recorder.log.clear();
    fingers->Tap(0, kBoard);
    runtime().RunFrames(3);
    EXPECT_EQ(Starts(recorder.log), (Strings{"First", "Playing", "Down:0"}));
    // The count runs on across levels, so the second level's first touch takes it from 1 to 2.
    EXPECT_EQ(game->GamesStarted(), 2);
}

TEST_F(InputSystemTest, ATouchOnTheInterfaceDoesNotStartPlay) {
    MakeButton();
    LoadLevel();
    fingers->Tap(0, kScreenCentre);
    runtime().RunFrames(3);
    EXPECT_FALSE(game->IsGamePlaying());
    // A count of zero says more than the playing flag alone: play was not started and ended again
    // within the three frames.
    EXPECT_EQ(game->GamesStarted(), 0);
}

// The gate is closed in two situations: before a level has ever been loaded and after one has been
// unloaded. The check between them shows that loading did open it, so the second silence comes
// from the unload.
TEST_F(InputSystemTest, NothingIsSentWhileNoLevelIsLoaded) {
    EXPECT_FALSE(input->IsEnabled());
    fingers->Tap(0, kBoard);
    runtime().RunFrames(3);
    EXPECT_TRUE(recorder.log.empty());

    LoadLevel();
    EXPECT_TRUE(input->IsEnabled());
    UnloadLevel();
    EXPECT_FALSE(input->IsEnabled());
    // A drag and a tap with another finger cover the pan events as well as the pointer events, and
    // eight frames give both time to play out.
    fingers->Drag(0, kBoard, {540, 600}, 3);
    fingers->Tap(1, kBoard);
    runtime().RunFrames(8);
    EXPECT_TRUE(recorder.log.empty());
}

// Pan updates are sent for each finger that is down, but the pan itself is shared. When finger 0
// lifts in the second frame, both fingers still report a pan there and "PanEnded:0" closes it.
// Finger 1 lifts in the third frame with only "Tap:1" and "Up:1", without a pan or a second end.
TEST_F(InputSystemTest, WithTwoFingersDownEveryUpdateIsForwardedAndTheFirstLiftEndsThePan) {
    LoadLevel();
    fingers->Press(0, {100, 100});
    fingers->Press(1, {800, 100});
    // Actions scripted without a wait between them fall into the same frame, so both presses
    // arrive in the first one, and each wait moves the script on by one frame.
    fingers->Wait();
    fingers->Release(0);
    fingers->Wait();
    fingers->Release(1);
    const std::string first = Next(), second = Next(1), third = Next(2);
    runtime().RunFrames(4);
    EXPECT_EQ(recorder.log,
              (Strings{"First" + first, "Playing" + first, "Down:0" + first, "PanBegan:0" + first, "Down:1" + first,
                       "PanBegan:1" + first, "Pan:0" + first, "Pan:1" + first, "Tap:0" + second, "Pan:0" + second,
                       "Pan:1" + second, "Up:0" + second, "PanEnded:0" + second, "Tap:1" + third, "Up:1" + third}));
}

// The system listens in two places, the gesture service and the event manager, and has to leave
// both. The counts are compared with those taken before, since other listeners may be registered
// there too.
TEST_F(InputSystemTest, ADestroyedSystemHearsNoMoreFingers) {
    LoadLevel();
    const size_t downs = engine::Gestures::OnFingerDown().count();
    const int loaded = orvo::EventManager::HandlerCount<orvo::LevelLoadedEvent>();
    // From here on input points at a destroyed component and must not be used. The level was
    // loaded beforehand, so a closed gate cannot be the reason for the empty log.
    engine::DestroyImmediate(&input->sceneObject());
    EXPECT_EQ(engine::Gestures::OnFingerDown().count(), downs - 1);
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::LevelLoadedEvent>(), loaded - 1);
    fingers->Tap(0, kBoard);
    runtime().RunFrames(3);
    EXPECT_TRUE(recorder.log.empty());
}

}  // namespace
