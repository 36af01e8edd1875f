// Adding and resetting scores, the events with the scores after each change, the new-best flag,
// and what a restart keeps.
#include "framework/scores/ScoreSystem.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/core/EventManager.h"
#include "framework/core/Orvo.h"
#include "framework/save/SaveData.h"
#include "framework/save/SaveSystem.h"
#include "framework/scores/ScoreAddedEvent.h"
#include "framework/scores/ScoreNewBestEvent.h"
#include "framework/scores/ScoreResetEvent.h"
#include "framework/support/ProbeSystem.h"

namespace {

using orvo::Orvo;
using orvo::Scores;
using orvo::ScoreSystem;

// Follows the score system through the events it sends. The fixture registers a Journal for the
// added, new-best and reset events, each test changes scores, and the recorded copies show the
// values as they were when the event was sent. WithSavedBest seeds a save file before the system
// is first fetched, so a test can start from a known best score. The restart test goes on through
// the save store to show which scores are kept.
struct Journal {
    std::vector<Scores> added, best;
    int resets = 0;
    void OnAdded(const orvo::ScoreAddedEvent& e) { added.push_back(e.Scores()); }
    void OnBest(const orvo::ScoreNewBestEvent& e) { best.push_back(e.Scores()); }
    void OnReset(const orvo::ScoreResetEvent&) { ++resets; }
};

class ScoreSystemTest : public probe::SystemsTest {
protected:
    // The base fixture is set up first and torn down last, so the handlers are registered and
    // removed inside its lifetime.
    void SetUp() override {
        SystemsTest::SetUp();
        orvo::EventManager::RegisterHandler<&Journal::OnAdded>(&journal);
        orvo::EventManager::RegisterHandler<&Journal::OnBest>(&journal);
        orvo::EventManager::RegisterHandler<&Journal::OnReset>(&journal);
    }
    // The handlers were registered with the address of the journal, a member of this fixture, so
    // they have to go before the fixture is destroyed.
    void TearDown() override {
        orvo::EventManager::UnregisterHandler<&Journal::OnAdded>(&journal);
        orvo::EventManager::UnregisterHandler<&Journal::OnBest>(&journal);
        orvo::EventManager::UnregisterHandler<&Journal::OnReset>(&journal);
        SystemsTest::TearDown();
    }
    // Has to run before anything else fetches the score system, since the file is read at
    // start-up. The stored final score of 1 differs from the results expected later, so a value
    // left over from the file would show.
    ScoreSystem* WithSavedBest(double best) {
        orvo::SaveData stored;
        stored.Set(ScoreSystem::ScoresKey, orvo::ScoreRecord{.FinalScore = 1, .BestScore = best});
        SeedSaveFile(stored);
        return Orvo::GetSystem<ScoreSystem>();
    }
    static void ExpectScores(const Scores& s, double current, double previous, double final, double best) {
        EXPECT_EQ(s.CurrentScore(), current);
        EXPECT_EQ(s.PreviousScore(), previous);
        EXPECT_EQ(s.FinalScore(), final);
        EXPECT_EQ(s.BestScore(), best);
    }
    Journal journal;
};

TEST_F(ScoreSystemTest, ANegativeAddStopsAtZeroAndKeepsTheBest) {
    ScoreSystem* scores = WithSavedBest(7);
    scores->SetCurrentScore(3);
    scores->Add(-5);
    ASSERT_EQ(journal.added.size(), 1u);
    // 3 - 5 would be -2, so the current score stops at 0. The previous score is the 3 from before
    // the change, the final score follows the current one, and the best stays 7. SetCurrentScore
    // sent no event, which is why there is just one.
    ExpectScores(journal.added[0], 0, 3, 0, 7);
    EXPECT_FALSE(scores->HasNewBestScore());
    EXPECT_TRUE(journal.best.empty());
}

TEST_F(ScoreSystemTest, PassingTheBestIsANewBestWithTheScoresAfterTheChange) {
    ScoreSystem* scores = WithSavedBest(7);
    scores->Add(10);
    ASSERT_EQ(journal.added.size(), 1u);
    ExpectScores(journal.added[0], 10, 0, 10, 10);
    EXPECT_TRUE(scores->HasNewBestScore());
    ASSERT_EQ(journal.best.size(), 1u);
    // The new-best event already carries the raised best of 10, not the 7 that was beaten.
    ExpectScores(journal.best[0], 10, 0, 10, 10);
}

TEST_F(ScoreSystemTest, ANewBestIsOnlyAScoreAboveThePreviousBest) {
    struct Case {
        int add;
        bool newBest;
    };
    // From a best of 7: reaching 7 ties it, 8 passes it, going down never is one.
    const Case steps[] = {{7, false}, {1, true}, {-3, false}, {0, false}, {4, true}};
    ScoreSystem* scores = WithSavedBest(7);
    int bests = 0;
    // The score runs 7, 8, 5, 5, 9 while the best runs 7, 8, 8, 8, 9. The flag is set anew by each
    // Add, so it drops again at -3, and the final 9 has to pass the raised best of 8, not the 7
    // from the file. That makes two new-best events.
    for (const Case& step : steps) {
        scores->Add(step.add);
        EXPECT_EQ(scores->HasNewBestScore(), step.newBest) << "add " << step.add;
        bests += step.newBest ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(journal.best.size()), bests);
    EXPECT_EQ(scores->Saved().BestScore, 9);
}

TEST_F(ScoreSystemTest, NegativeCurrentScoresAreRaisedToZeroWithoutAnEvent) {
    ScoreSystem* scores = Orvo::GetSystem<ScoreSystem>();
    scores->SetCurrentScore(-4);
    EXPECT_EQ(scores->CurrentScore(), 0);
    scores->SetCurrentScore(6);
    EXPECT_EQ(scores->CurrentScore(), 6);
    EXPECT_TRUE(journal.added.empty());
}

TEST_F(ScoreSystemTest, ResetZeroesEveryScoreAndIsAnnounced) {
    ScoreSystem* scores = WithSavedBest(7);
    // Raises the current, final and best scores above zero first, so that the zeros below come
    // from Reset. The best is cleared too, the saved 7 included.
    scores->Add(12);
    scores->Reset();
    EXPECT_EQ(journal.resets, 1);
    EXPECT_EQ(scores->CurrentScore(), 0);
    EXPECT_EQ(scores->PreviousScore(), 0);
    EXPECT_EQ(scores->Saved().FinalScore, 0);
    EXPECT_EQ(scores->Saved().BestScore, 0);
    EXPECT_FALSE(scores->HasNewBestScore());
}

TEST_F(ScoreSystemTest, TheBestSurvivesARestartAndTheCurrentDoesNot) {
    ScoreSystem* scores = Orvo::GetSystem<ScoreSystem>();
    scores->Add(25);
    scores->Add(-10);
    // SaveAll copies the systems' values into the store and Write puts the store into the file; in
    // the other order the file would miss the latest scores.
    Orvo::GetSystem<orvo::SaveSystem>()->SaveAll();
    Orvo::GetSystem<orvo::SaveSystem>()->Write();
    NewProcess();
    scores = Orvo::GetSystem<ScoreSystem>();
    EXPECT_EQ(scores->CurrentScore(), 0);
    EXPECT_EQ(scores->PreviousScore(), 0);
    // 25 - 10 leaves 15 as the final score, while the best keeps the peak of 25. Loading that best
    // does not raise the new-best flag.
    EXPECT_EQ(scores->Saved().FinalScore, 15);
    EXPECT_EQ(scores->Saved().BestScore, 25);
    EXPECT_FALSE(scores->HasNewBestScore());
}

}  // namespace
