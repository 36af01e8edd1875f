// Where the frame loop runs the audio and input phases.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "support/WorldTest.h"

namespace {

using engine::FramePhase;
using engine::World;

// Checks where the audio and input handlers run in a frame by letting them and a component's hooks
// append to one log, whose order is then compared. The handlers capture the log, while the
// component reaches it through this pointer, which has to be set before a frame runs.
std::vector<std::string>* calls = nullptr;

class Recorder : public engine::Component {
public:
    void OnStart() override { calls->push_back("start"); }
    void OnUpdate() override { calls->push_back("update"); }
};

class FramePhaseTest : public testing_support::WorldTest {};

TEST_F(FramePhaseTest, AudioCatchesUpBeforeInputAndBothBeforeTheComponents) {
    std::vector<std::string> log;
    calls = &log;
    World::Get().SetPhaseHandler(FramePhase::Audio,
                                 [&log] { log.push_back("audio " + std::to_string(engine::Time::frameCount())); });
    World::Get().SetPhaseHandler(FramePhase::Input, [&log] { log.push_back("input"); });
    engine::SceneObject::Create("Recorder")->AddComponent<Recorder>();
    runtime().RunFrames(2);
    calls = nullptr;
    // The frame count already reads 1 when audio first runs, and "start" shows up in the first
    // frame alone.
    EXPECT_THAT(log, ::testing::ElementsAre("audio 1", "input", "start", "update", "audio 2", "input", "update"));
}

}  // namespace
