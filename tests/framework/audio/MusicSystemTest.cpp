// The music system: the switch pausing and resuming the loaded track (only a track of kind None
// resumes), Play leaving the playing track alone, the saved flag, and the look-up rule.
#include "framework/audio/MusicSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "AudioTestKit.h"
#include "engine/audio/AudioSource.h"
#include "framework/audio/MusicStatusChangedEvent.h"
#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveSystem.h"

namespace {

using audiokit::MakeMusic;
using orvo::MusicSystem;
using orvo::MusicType;
using orvo::Orvo;

// Keeps the announced states in order, so a test can check how many there were as well as their
// values.
struct Announcements {
    std::vector<bool> statuses;
    void OnMusicStatus(const orvo::MusicStatusChangedEvent& e) { statuses.push_back(e.MusicStatus()); }
};

// Gives each test the same three tracks and a listener. Frames last a quarter of a second and
// tracks two seconds, so two frames reach 0.5 and eight play a track out.
class MusicSystemTest : public audiokit::AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        orvo::EventManager::RegisterHandler<&Announcements::OnMusicStatus>(&announcements);
        music = Orvo::GetSystem<MusicSystem>();
        // Two tracks share the kind Music1, so a look-up by kind has to settle for the first, and
        // the second is reached by name.
        music->musicList = {MakeMusic(MusicType::None, "calm"), MakeMusic(MusicType::Music1, "theme"),
                            MakeMusic(MusicType::Music1, "theme2")};
    }
    void TearDown() override {
        // The handler was registered with a pointer to a member of this fixture, so it must be
        // taken out before the fixture is destroyed.
        orvo::EventManager::UnregisterHandler<&Announcements::OnMusicStatus>(&announcements);
        AudioTest::TearDown();
    }
    engine::AudioSource& Source() { return *music->AudioSource(); }

    MusicSystem* music = nullptr;
    Announcements announcements;
};

TEST_F(MusicSystemTest, PlayLoadsTheTrackAndDoesNotRestartItWhilePlaying) {
    // With an empty name the kind decides, which gives the first Music1 track, at index 1.
    music->Play("", MusicType::Music1);
    runtime().RunFrames(2);
    EXPECT_EQ(Source().clip, music->musicList[1].clip);
    EXPECT_NEAR(Source().time(), 0.5, 1e-6);
    EXPECT_FALSE(Source().loop) << "music never repeats";
    music->Play("theme");
    EXPECT_NEAR(Source().time(), 0.5, 1e-6) << "the same track playing is left alone";
    EXPECT_EQ(Plays(music->musicList[1].clip), 1);

    music->Play("theme2");
    EXPECT_EQ(Source().clip, music->musicList[2].clip) << "another track replaces it";
    EXPECT_NEAR(Source().time(), 0, 1e-6);
    // Twelve frames are three seconds, past the end of the two-second track.
    runtime().RunFrames(12);
    EXPECT_FALSE(Source().isPlaying()) << "a track plays once";
    music->Play("theme2");
    EXPECT_EQ(Plays(music->musicList[2].clip), 2) << "an idle source starts the track again";
}

TEST_F(MusicSystemTest, SwitchingTwiceResumesATrackOfKindNone) {
    music->Play();
    runtime().RunFrames(2);
    EXPECT_FALSE(music->ChangeMusicStatus());
    EXPECT_TRUE(Source().isPaused());
    // These frames pass while paused; if the position still advanced, it would read 1.0 below
    // instead of 0.5.
    runtime().RunFrames(2);
    EXPECT_TRUE(music->ChangeMusicStatus());
    EXPECT_TRUE(Source().isPlaying());
    EXPECT_NEAR(Source().time(), 0.5, 1e-6) << "resumed where it stood";
    EXPECT_EQ(announcements.statuses, (std::vector<bool>{false, true}));
}

TEST_F(MusicSystemTest, SwitchingTwiceLeavesATrackOfKindMusic1PausedAndPlayStartsItOver) {
    music->Play("", MusicType::Music1);
    runtime().RunFrames(2);
    music->ChangeMusicStatus();
    music->ChangeMusicStatus();
    EXPECT_TRUE(Source().isPaused()) << "only the first track of kind None resumes";
    EXPECT_FALSE(Source().isPlaying());
    // A paused source does not count as playing, so the track is started afresh instead of being
    // left alone, and the play count goes to 2.
    music->Play("", MusicType::Music1);
    EXPECT_TRUE(Source().isPlaying());
    EXPECT_NEAR(Source().time(), 0, 1e-6) << "from the beginning";
    EXPECT_EQ(Plays(music->musicList[1].clip), 2);
}

TEST_F(MusicSystemTest, WithMusicOffNothingPlaysOrResumes) {
    music->ChangeMusicStatus();
    music->Play();
    music->Play("theme");
    // Looks at the device's log and not at the source, so even a voice started and stopped at once
    // would be noticed.
    EXPECT_TRUE(device->played().empty());
    music->SetIsMusicEnabled(true);
    music->Play();
    music->Pause();
    music->SetIsMusicEnabled(false);
    // The track was paused while music was on, so only the switch stands in the way of resuming
    // it.
    music->UnPause();
    EXPECT_TRUE(Source().isPaused());
}

TEST_F(MusicSystemTest, UnPauseResumesOnlyTheTrackTheSourceHolds) {
    music->Play("calm");
    music->Pause();
    music->UnPause("theme");
    EXPECT_TRUE(Source().isPaused());
    // A name that matches no track is ignored and does not fall back to whatever the source holds.
    music->UnPause("missing");
    EXPECT_TRUE(Source().isPaused());
    music->UnPause("calm");
    EXPECT_TRUE(Source().isPlaying());
    music->Stop();
    EXPECT_FALSE(Source().isPlaying());
    EXPECT_FALSE(Source().isPaused());
}

TEST_F(MusicSystemTest, TheLookUpPrefersTheNameAndTheFlagIsSaved) {
    // The kind None alone would give "calm", so this result proves that the name wins. A blank
    // name counts as none and leaves the choice to the kind. "Theme" differs only in case and
    // finds nothing; it does not fall back to the kind either.
    EXPECT_EQ(music->GetMusicData("theme2", MusicType::None), &music->musicList[2]);
    EXPECT_EQ(music->GetMusicData(" ", MusicType::Music1), &music->musicList[1]);
    EXPECT_EQ(music->GetMusicData("Theme"), nullptr);
    EXPECT_TRUE(music->IsMusicEnabled());
    music->ChangeMusicStatus();
    // The state is gathered first and then written; both must come before the new process, which
    // has only the stored data to start from. The system is fetched again there because the
    // pointer in the fixture dates from before.
    Orvo::GetSystem<orvo::SaveSystem>()->SaveAll();
    Orvo::GetSystem<orvo::SaveSystem>()->Write();
    NewProcess();
    EXPECT_FALSE(Orvo::GetSystem<MusicSystem>()->IsMusicEnabled());
}

}  // namespace
