// The vibration switch (saved, off on a first run, announced), the named presets and the shared
// rate limit of TriggerHaptic, over a recording haptic device.
#include "framework/audio/VibrationSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RecordingHaptics.h"
#include "framework/audio/HapticManager.h"
#include "framework/audio/VibrationChangeEvent.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveSystem.h"
#include "framework/support/ProbeSystem.h"

namespace {

using engine::HapticPreset;
using orvo::Orvo;
using orvo::VibrationSystem;

// Checks the vibration switch, the preset triggers, the rate limit and the manager component by
// reading the pulses a recording device has kept. The fixture installs that device before a test
// asks for the system, and records change events through a handler that it removes again at
// tear-down. A fresh store starts with vibration off, so tests that need pulses either seed a save
// file before the system is first fetched or flip the switch themselves. The time of the last
// rate-limited pulse is static and outlives a single system object.
struct Announcements {
    std::vector<bool> statuses;
    void OnVibrationChange(const orvo::VibrationChangeEvent& e) { statuses.push_back(e.VibrationStatus()); }
};

class VibrationSystemTest : public probe::SystemsTest {
protected:
    void SetUp() override {
        SystemsTest::SetUp();
        engine::Haptics::SetDevice(device);
        orvo::EventManager::RegisterHandler<&Announcements::OnVibrationChange>(&announcements);
    }
    // The handler points into this fixture, so it goes first, while the base environment is still
    // up.
    void TearDown() override {
        orvo::EventManager::UnregisterHandler<&Announcements::OnVibrationChange>(&announcements);
        SystemsTest::TearDown();
    }
    // A system that finds the switch on in the store, as after a player switched it on.
    VibrationSystem* SwitchedOn() {
        // The file must be seeded before GetSystem, because the system takes the switch from the
        // store when it starts. Seeding afterwards would leave it off.
        orvo::SaveData stored;
        stored.Set(VibrationSystem::VibrationKey, true);
        SeedSaveFile(stored);
        return Orvo::GetSystem<VibrationSystem>();
    }

    // Constructed as supporting haptics. A test that needs the opposite calls SetSupported(false)
    // before it fetches the system.
    std::shared_ptr<engine::RecordingHaptics> device = std::make_shared<engine::RecordingHaptics>(true);
    Announcements announcements;
};

TEST_F(VibrationSystemTest, AFreshInstallStartsWithVibrationOffAndPlaysNothing) {
    VibrationSystem* vibration = Orvo::GetSystem<VibrationSystem>();
    EXPECT_FALSE(vibration->IsVibrationEnabled());
    EXPECT_TRUE(vibration->IsSupported());
    // The fallback passed here is true, so a false answer can only be a value the store really
    // holds.
    EXPECT_FALSE(Orvo::GetSystem<orvo::SaveSystem>()->Get<bool>(VibrationSystem::VibrationKey, true));
    // A second passes first, so the rate limit cannot be what keeps TriggerHaptic silent. That
    // leaves the switch.
    runtime().RunFor(1);
    vibration->TriggerHaptic();
    vibration->TriggerSelection();
    vibration->TriggerLight();
    vibration->TriggerHeavy();
    EXPECT_TRUE(device->played().empty());
}

TEST_F(VibrationSystemTest, ASavedSwitchIsLoaded) { EXPECT_TRUE(SwitchedOn()->IsVibrationEnabled()); }

TEST_F(VibrationSystemTest, NamedTriggersPlayTheirPresetsWithoutARateLimit) {
    VibrationSystem* vibration = SwitchedOn();
    vibration->TriggerSelection();
    vibration->TriggerSuccess();
    vibration->TriggerWarning();
    vibration->TriggerFailure();
    vibration->TriggerLight();
    vibration->TriggerMedium();
    vibration->TriggerHeavy();
    // A second light pulse in the same frame as the first. All eight calls must be recorded in
    // order, which a time limit or a filter for repeats would prevent.
    vibration->TriggerLight();
    std::vector<HapticPreset> presets;
    for (const engine::HapticPulse& pulse : device->played()) presets.push_back(pulse.preset);
    EXPECT_EQ(presets,
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::Success, HapticPreset::Warning,
                                         HapticPreset::Failure, HapticPreset::LightImpact, HapticPreset::MediumImpact,
                                         HapticPreset::HeavyImpact, HapticPreset::LightImpact}));
}

TEST_F(VibrationSystemTest, TriggerHapticIsRateLimitedByTheLastPulseItPlayed) {
    // Steps of 0.01 s make the gaps exact enough to place the limit: a gap of 3 frames is dropped
    // and one of 6 frames plays, so the limit lies between 0.03 and 0.06 s.
    runtime().SetFixedDelta(0.01f);
    VibrationSystem* vibration = SwitchedOn();
    runtime().RunFor(1);
    vibration->TriggerHaptic();  // t ≈ 1.00: plays
    const double first = VibrationSystem::LastHapticTime();
    EXPECT_DOUBLE_EQ(first, engine::Time::time());
    runtime().RunFrames(3);
    vibration->TriggerHaptic(HapticPreset::Success);  // 0.03 s later: dropped
    // A dropped call leaves the timestamp alone. Had it moved, the next attempt would be only 0.03
    // s after it and would be dropped as well.
    EXPECT_DOUBLE_EQ(VibrationSystem::LastHapticTime(), first);
    runtime().RunFrames(3);
    vibration->TriggerHaptic(HapticPreset::Warning);  // 0.06 s after the first: plays
    ASSERT_EQ(device->played().size(), 2u);
    EXPECT_EQ(device->played()[0].preset, HapticPreset::MediumImpact);
    EXPECT_EQ(device->played()[1].preset, HapticPreset::Warning);
    // The named triggers neither wait for nor move the timestamp.
    vibration->TriggerLight();
    EXPECT_EQ(device->played().size(), 3u);
    // Same frame as the Warning pulse, so it is still within the limit. The count stays at 3
    // although the light pulse just before went through.
    vibration->TriggerHaptic();
    EXPECT_EQ(device->played().size(), 3u);
}

TEST_F(VibrationSystemTest, TheTimestampIsSharedByEveryInstance) {
    runtime().SetFixedDelta(0.01f);
    VibrationSystem* vibration = SwitchedOn();
    runtime().RunFor(1);
    vibration->TriggerHaptic();
    // Destroying the object removes the system, and the next GetSystem has to build another. That
    // one finds the switch on in the store again.
    engine::DestroyImmediate(&vibration->sceneObject());
    VibrationSystem* replacement = Orvo::GetSystem<VibrationSystem>();
    ASSERT_NE(replacement, vibration);
    ASSERT_TRUE(replacement->IsVibrationEnabled());
    // No time has passed since the pulse of the first system. The new one drops the call because
    // the timestamp belongs to the class and not to the object.
    replacement->TriggerHaptic();
    EXPECT_EQ(device->played().size(), 1u);
}

TEST_F(VibrationSystemTest, AnAttemptWithVibrationOffLeavesTheTimestamp) {
    runtime().SetFixedDelta(0.01f);
    VibrationSystem* vibration = Orvo::GetSystem<VibrationSystem>();
    runtime().RunFor(1);
    vibration->TriggerHaptic();
    // An attempt that had been recorded would leave a value of about 1 here, the time already run.
    EXPECT_EQ(VibrationSystem::LastHapticTime(), 0);
}

TEST_F(VibrationSystemTest, SwitchingOnGivesOneMediumPulseAndSwitchingOffNone) {
    VibrationSystem* vibration = Orvo::GetSystem<VibrationSystem>();
    // The switch starts off, so the first flip returns true and gives a pulse by itself, without a
    // trigger call from the test.
    EXPECT_TRUE(vibration->ChangeVibrationStatus());
    ASSERT_EQ(device->played().size(), 1u);
    EXPECT_EQ(device->played()[0].preset, HapticPreset::MediumImpact);
    EXPECT_FALSE(vibration->ChangeVibrationStatus());
    // Still one pulse: the flip to off adds none, yet it is announced like the flip to on.
    EXPECT_EQ(device->played().size(), 1u);
    EXPECT_EQ(announcements.statuses, (std::vector<bool>{true, false}));
}

TEST_F(VibrationSystemTest, WithoutHapticsTheSwitchStillFlipsSavesAndIsAnnounced) {
    // Set before the system is fetched, so it meets an unsupported device from its start.
    device->SetSupported(false);
    VibrationSystem* vibration = Orvo::GetSystem<VibrationSystem>();
    EXPECT_FALSE(vibration->IsSupported());
    EXPECT_TRUE(vibration->ChangeVibrationStatus());
    EXPECT_EQ(announcements.statuses, (std::vector<bool>{true}));
    // The switch is on at this point, so the silence comes from the missing support alone.
    vibration->TriggerMedium();
    EXPECT_TRUE(device->played().empty());

    auto* store = Orvo::GetSystem<orvo::SaveSystem>();
    // SaveAll brings the current switch into the store, where Get can read it. Write then puts the
    // store on disk for the next run.
    store->SaveAll();
    EXPECT_TRUE(store->Get<bool>(VibrationSystem::VibrationKey));
    // A later run loads the switch as the player left it.
    store->Write();
    NewProcess();
    // The device is installed again after the restart and before the system is fetched, in the
    // same order as in SetUp.
    engine::Haptics::SetDevice(device);
    EXPECT_TRUE(Orvo::GetSystem<VibrationSystem>()->IsVibrationEnabled());
}

TEST_F(VibrationSystemTest, TheHapticManagerListensOnlyWhileEnabled) {
    engine::SceneObject* object = engine::SceneObject::Create("Haptics");
    auto* manager = object->AddComponent<orvo::HapticManager>();
    EXPECT_EQ(manager->VibrationSystem(), Orvo::GetSystem<VibrationSystem>());
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::GameWonEvent>(), 1);
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::GameFailedEvent>(), 1);
    // The store is fresh and vibration is off, so both events are received without a pulse.
    orvo::GameWonEvent::Create(nullptr).Send();
    orvo::GameFailedEvent::Create(nullptr).Send();
    EXPECT_TRUE(device->played().empty());

    manager->SetEnabled(false);
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::GameWonEvent>(), 0);
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::GameFailedEvent>(), 0);
    // Enabled again so that the object is destroyed while it listens. Destruction has to remove
    // the handlers by itself and log no error.
    manager->SetEnabled(true);
    engine::LogCapture log;
    engine::DestroyImmediate(object);
    EXPECT_EQ(orvo::EventManager::HandlerCount<orvo::GameWonEvent>(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
