// Adding and resetting scores, and their events.
#include "framework/scores/ScoreSystem.h"

#include <algorithm>

#include "framework/scores/ScoreAddedEvent.h"
#include "framework/scores/ScoreNewBestEvent.h"
#include "framework/scores/ScoreResetEvent.h"

namespace orvo {

void ScoreSystem::SetCurrentScore(double score) { currentScore = std::max(score, 0.0); }

orvo::Scores ScoreSystem::Current() const {
    return {currentScore, previousScore, savedScores.FinalScore, savedScores.BestScore};
}

void ScoreSystem::Add(int amount) {
    // Saved first, as the next line overwrites it. With a running score of 3 and an amount of -5,
    // previous becomes 3 and current 0, so the two can differ by less than the amount asked for.
    previousScore = currentScore;
    currentScore = std::max(currentScore + amount, 0.0);
    // Read before savedScores.Add can raise it; afterwards there would be nothing left to compare
    // with.
    const double bestBefore = savedScores.BestScore;
    savedScores.Add(currentScore);
    hasNewBestScore = savedScores.BestScore > bestBefore;
    if (hasNewBestScore) ScoreNewBestEvent::Create(Current()).Send();
    ScoreAddedEvent::Create(Current()).Send();
}

void ScoreSystem::Reset() {
    currentScore = 0;
    previousScore = 0;
    savedScores.Reset();
    hasNewBestScore = false;
    ScoreResetEvent::Create().Send();
}

}  // namespace orvo
