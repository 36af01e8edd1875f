// The score keeper: the running score of this play and the one before the last change (both start
// at 0 in every run), and the saved final and best scores ("Orvo.Score.Scores"), with an event on
// every change.
#pragma once

#include "framework/core/BaseSystem.h"
#include "framework/scores/SavedScores.h"
#include "framework/scores/Scores.h"

namespace orvo {

class ScoreSystem : public BaseSystem<ScoreSystem> {
public:
    static constexpr const char* ScoresKey = "Orvo.Score.Scores";

    double CurrentScore() const { return currentScore; }
    // Raised to 0 when negative; sends nothing.
    void SetCurrentScore(double score);
    double PreviousScore() const { return previousScore; }
    const SavedScores& Saved() const { return savedScores; }
    // The last Add raised the best score above the one before it.
    bool HasNewBestScore() const { return hasNewBestScore; }

    // Adds amount to the running score (which stays at or above 0), makes it the final score and
    // the best one when it is higher, and sends ScoreAddedEvent; ScoreNewBestEvent first when the
    // best score rose.
    void Add(int amount);
    // Every score to 0; sends ScoreResetEvent.
    void Reset();

    SavedFieldList SavedFields() override { return {SavedAs(ScoresKey, static_cast<ScoreRecord&>(savedScores))}; }

private:
    orvo::Scores Current() const;

    double currentScore = 0;
    double previousScore = 0;
    SavedScores savedScores;
    bool hasNewBestScore = false;
};

}  // namespace orvo
